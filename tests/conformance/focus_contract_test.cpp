// The contract's points on the keyboard focus (brisk/window_system.h): where a form's first focus
// goes, Tab's way through the form, and the focus given back when the form is activated again.
#include "brisk/edit.h"
#include "brisk/form.h"
#include "brisk/updown.h"
#include "window_system_under_test.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace conformance {

using namespace brisk;

namespace {

// Three fields made in one order and reached by Tab in another (Second, Third, First), beside a
// spin control that comes first in TabOrder and never takes the focus.
class Focus : public ::testing::Test {
  protected:
    Focus() {
        form->SetName("FocusForm");
        form->SetCaption("Focus");
        form->SetBounds(140, 110, 440, 310);
        spin.SetName("UpDown1");
        spin.SetParent(form.get());
        spin.SetBounds(200, 20, 17, 24);
        spin.SetTabOrder(0);
        Place(first, "First", 2, 20);
        Place(second, "Second", 0, 60);
        Place(third, "Third", 1, 100);
        form->Show();
    }

    // The name of the control whose window has the focus, as a failure shows it.
    std::string Focused() {
        // The form stands last, so its own name comes back only when none of its controls has the
        // focus.
        const TControl* controls[] = {&first, &second, &third, &spin, form.get()};
        for (const TControl* c : controls)
            if ((c != &third || !thirdGone) && windows->HasFocus(*c)) return c->Name();
        // Also the answer when the focus is in another window or nowhere; the tests compare
        // against this exact text.
        return "no window of the form";
    }

    // Declared before the form, so the window system exists when the form is made and is still
    // there when the form is destroyed.
    std::unique_ptr<WindowSystemUnderTest> windows = MakeWindowSystemUnderTest();
    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
    TUpDown& spin = form->CreateOwned<TUpDown>();
    TEdit& first = form->CreateOwned<TEdit>();
    TEdit& second = form->CreateOwned<TEdit>();
    TEdit& third = form->CreateOwned<TEdit>();
    // Set once third has been destroyed. The reference then dangles, and Focused tests this flag
    // before it touches the control.
    bool thirdGone = false;

  private:
    void Place(TEdit& field, const char* name, int tabOrder, int top) {
        field.SetName(name);
        field.SetParent(form.get());
        field.SetBounds(20, top, 120, 24);
        field.SetTabOrder(tabOrder);
        field.SetText(std::string("text of ") + name);
    }
};

} // namespace

// Both sides are checked straight after the call, with nothing run in between: the core's
// ActiveControl and the window that really has the focus.
TEST_F(Focus, ReportedDuringCall) {
    third.SetFocus();
    EXPECT_EQ(form->ActiveControl(), &third);
    EXPECT_EQ(Focused(), "Third");
}

// No test step sets the focus here: Show alone put it on Second, although First was made earlier
// and the spin control has the lower place.
TEST_F(Focus, FirstByTabOrder) {
    EXPECT_EQ(Focused(), "Second");
    EXPECT_EQ(form->ActiveControl(), &second);
}

// Starts from Second, where Show left the focus. The order 0, 1, 2 of the fields gives Second,
// Third, First, and the last loop makes sure the key was used up by the move.
TEST_F(Focus, TabFollowsTabOrder) {
    windows->PressTab(false);
    EXPECT_EQ(Focused(), "Third");
    windows->PressTab(false);
    EXPECT_EQ(Focused(), "First");
    EXPECT_EQ(form->ActiveControl(), &first);
    for (const TEdit* field : {&first, &second, &third})
        EXPECT_EQ(field->Text(), "text of " + field->Name()) << "Tab typed nothing into a field";
}

TEST_F(Focus, ShiftTabBackwards) {
    third.SetFocus();
    windows->PressTab(true);
    EXPECT_EQ(Focused(), "Second");
}

// First has the highest TabOrder, so Tab from it goes round to the start and passes over the spin
// control to Second. Shift+Tab from there has to pass over it again to reach First.
TEST_F(Focus, TabWraps) {
    first.SetFocus();
    windows->PressTab(false);
    EXPECT_EQ(Focused(), "Second") << "past the last";
    windows->PressTab(true);
    EXPECT_EQ(Focused(), "First") << "before the first";
}

// The expected strings are the whole texts that Place set, so a caret or a partial selection would
// fail. Both directions are tried.
TEST_F(Focus, TabSelectsText) {
    windows->PressTab(false);
    EXPECT_EQ(windows->SelectedText(third), "text of Third");
    windows->PressTab(true);
    EXPECT_EQ(windows->SelectedText(second), "text of Second");
}

// The form is active throughout. Hiding the field hands the focus on to Second, while disabling or
// destroying it leaves the focus with no window of the form. The destroying case has to stay last,
// because each round begins by using third again.
TEST_F(Focus, LostWithItsWindow) {
    const struct {
        const char* way;
        std::function<void()> lose;
        const char* focused;
    } losses[] = {
        {"hidden", [&] { third.Hide(); }, "Second"},
        {"hidden from outside", [&] { windows->Show(third, false); }, "Second"},
        {"disabled", [&] { third.SetEnabled(false); }, "no window of the form"},
        {"disabled from outside", [&] { windows->Enable(third, false); }, "no window of the form"},
        {"destroyed",
         [&] {
             form->DestroyOwned(third);
             thirdGone = true;
         },
         "no window of the form"},
    };
    for (const auto& [way, lose, focused] : losses) {
        SCOPED_TRACE(way);
        // Undoes the round before, whether it hid or disabled the field, since a field in either
        // state could not take the focus.
        third.Show();
        third.SetEnabled(true);
        third.SetFocus();
        // Without this check a round that never had the focus could pass for one that lost it.
        ASSERT_EQ(Focused(), "Third");
        lose();
        EXPECT_EQ(Focused(), focused);
    }
}

// First the plain case, where the field is still able to take the focus back. Then the field is
// lost while another window is active, so the form finds out only on its return and falls back to
// Second. This differs from LostWithItsWindow, where a disabled field leaves the focus nowhere.
TEST_F(Focus, GivenBackOnActivation) {
    third.SetFocus();
    windows->ActivateAnother(*form);
    windows->Activate(*form);
    EXPECT_EQ(Focused(), "Third") << "the control that had it";

    const struct {
        const char* way;
        std::function<void()> lose;
    } gone[] = {
        {"hidden", [&] { third.Hide(); }},
        {"disabled", [&] { third.SetEnabled(false); }},
        {"destroyed",
         [&] {
             // As the last case, since the loop shows, enables and focuses third at the start of
             // each round.
             form->DestroyOwned(third);
             thirdGone = true;
         }},
    };
    for (const auto& [way, lose] : gone) {
        SCOPED_TRACE(way);
        third.Show();
        third.SetEnabled(true);
        third.SetFocus();
        ASSERT_EQ(Focused(), "Third");
        // The form has to be inactive before the field is lost; the other way round, the focus
        // would already have moved or gone before the form was left.
        windows->ActivateAnother(*form);
        lose();
        windows->Activate(*form);
        EXPECT_EQ(Focused(), "Second") << "the first in TabOrder";
    }
}

} // namespace conformance
