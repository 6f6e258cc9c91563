// The contract's points on a press whose window goes away from the person (the form minimised,
// disabled, or another window activated), and on a press where the form takes no input
// (brisk/window_system.h).
#include "brisk/platform.h"
#include "brisk/timer.h"
#include "contract_fixture.h"

#include <functional>

namespace conformance {

using namespace brisk;

namespace {
// Holds the up arrow, lets `away` take the form from the person, and checks that the press ended
// there: no mouse held, no repeat armed, and no step at the later release.
void ExpectHoldEndedBy(WindowSystemUnderTest& windows, TUpDown& spin, TForm& form,
                       const std::function<void(TForm&)>& away,
                       TUDBtnType button = TUDBtnType::btNext) {
    const int position = spin.Position();
    windows.Press(spin, button);
    ASSERT_EQ(spin.PressedButton(), button);
    ASSERT_TRUE(windows.HoldsMouse(spin));
    away(form);
    EXPECT_EQ(spin.PressedButton(), std::nullopt);
    EXPECT_FALSE(windows.HoldsMouse(spin)) << "the mouse is given back";
    EXPECT_EQ(Timers().ActiveCount(), 0) << "no repeat is armed";
    windows.Release(spin, button);
    EXPECT_EQ(spin.Position(), position) << "the later release steps nothing";
}
} // namespace

TEST_F(Press, EndsWhenFormMinimised) {
    ExpectHoldEndedBy(*windows, spin, *form, [&](TForm& f) { windows->Minimise(f); });
}

TEST_F(Press, EndsWhenFormDeactivated) {
    ExpectHoldEndedBy(*windows, spin, *form, [&](TForm& f) { windows->ActivateAnother(f); });
}

} // namespace conformance

namespace conformance {

using namespace brisk;

// The core disables the form, or another program does: the system tells the form to cancel its
// mode before the window is disabled. (Each holds its own arrow: two presses of one arrow in a
// row would make a double click.)
TEST_F(Press, EndsWhenFormDisabled) {
    spin.SetPosition(10);
    ExpectHoldEndedBy(*windows, spin, *form, [](TForm& f) { f.SetEnabled(false); });
    form->SetEnabled(true);
    ExpectHoldEndedBy(
        *windows, spin, *form, [&](TForm& f) { windows->Enable(f, false); }, TUDBtnType::btPrev);
}

// A person's press where the core has the arrow reaches it only while its form takes input: not
// while the form is minimised or disabled, nor behind a box that the form owns.
TEST_F(Press, NoneOnFormTakingNoInput) {
    int steps = 0;
    spin.OnClick = [&](TObject*, TUDBtnType) { ++steps; };
    windows->ClickOnScreen(spin, TUDBtnType::btNext);
    ASSERT_EQ(steps, 1) << "a click on a form that takes input steps";

    const struct {
        const char* what;
        std::function<void()> away;
        std::function<void()> back;
    } cases[] = {
        {"minimised", [&] { windows->Minimise(*form); }, [&] { windows->Restore(*form); }},
        {"disabled by the core", [&] { form->SetEnabled(false); }, [&] { form->SetEnabled(true); }},
        {"disabled by another program", [&] { windows->Enable(*form, false); },
         [&] { windows->Enable(*form, true); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.away();
        windows->ClickOnScreen(spin, TUDBtnType::btNext);
        EXPECT_EQ(steps, 1);
        EXPECT_EQ(spin.PressedButton(), std::nullopt);
        c.back();
    }

    // The click comes from inside the box's loop.
    windows->WhileNextBoxOpen([&] { windows->ClickOnScreen(spin, TUDBtnType::btNext); });
    MessageBoxRequest request;
    request.Owner = form.get();
    request.Text = "Behind";
    Services().ShowMessageBox(request);
    EXPECT_EQ(steps, 1) << "behind a box owned by the form";
}

} // namespace conformance
