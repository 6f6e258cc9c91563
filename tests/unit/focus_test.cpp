// The keyboard focus among a form's controls, on the headless back end: the tab order (TabOrder,
// then the order of coming into the parent, those with none last, controls inside a control right
// after it), what Tab passes over, a form without a tab stop, and the shipped window's one field.
#include "brisk/edit.h"
#include "brisk/form.h"
#include "brisk/label.h"
#include "brisk/updown.h"
#include "fixture.h"

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace brisk;

namespace {

// Tab stops B, C (a tie, in stored order), A, E (no TabOrder); D is no tab stop, and the spin
// control never takes the focus even when stored as a tab stop.
constexpr const char* Tabs = R"(Tabs : TForm {
    Spin : TUpDown {
        TabOrder: 0
        TabStop: true
    }
    A : TEdit {
        Top: 10
        TabOrder: 3
    }
    B : TEdit {
        Top: 40
        TabOrder: 1
    }
    C : TEdit {
        Top: 70
        TabOrder: 1
    }
    D : TEdit {
        Top: 100
        TabOrder: 2
        TabStop: false
    }
    E : TEdit {
        Top: 130
    }
    Caption : TLabel {
        Caption: "Fields"
    }
})";

class FocusTest : public HeadlessTest {
  protected:
    FocusTest() { form.LoadDefinition("TABS", Tabs); }

    TEdit& Field(const char* name) {
        TEdit* field = form.FindComponentOf<TEdit>(name);
        if (!field) throw std::logic_error(std::string("no field ") + name);
        return *field;
    }
    std::string Focused() const {
        const TWinControl* focused = headless->Focused();
        return focused ? focused->Name() : "nothing";
    }
    // The controls that the focus visits with each Tab (Shift+Tab when `back`), `count` times.
    std::string Tabbing(int count, bool back = false) {
        std::string visited;
        for (int i = 0; i < count; ++i) {
            EXPECT_FALSE(headless->PressKey(Key::Tab, back ? Modifiers::Shift : Modifiers::None))
                << "the field never sees Tab";
            visited += (i ? " " : "") + Focused();
        }
        return visited;
    }

    TForm form{nullptr};
};

} // namespace

TEST_F(FocusTest, TabGoesByTabOrderThenStoredOrderWithNoTabOrderLast) {
    form.Show();
    EXPECT_EQ(Focused(), "B") << "the first focus";
    EXPECT_EQ(Tabbing(5), "C A E B C");
    EXPECT_EQ(Tabbing(5, true), "B E A C B");
}

TEST_F(FocusTest, TabPassesOverWhatCannotTakeTheFocus) {
    TEdit& inner = form.CreateOwned<TEdit>();
    inner.SetName("Inner");
    const struct {
        const char* what;
        std::function<void()> make;
        const char* visited; // Tab by Tab from B, round to B again
    } cases[] = {
        {"nothing", [] {}, "C A E B"},
        {"a hidden field", [&] { Field("C").Hide(); }, "A E B"},
        {"a disabled field", [&] { Field("C").SetEnabled(false); }, "A E B"},
        {"a field that is no tab stop", [&] { Field("C").SetTabStop(false); }, "A E B"},
        {"a field inside another, right after it", [&] { inner.SetParent(&Field("A")); },
         "C A Inner E B"},
        {"a field inside a hidden one",
         [&] {
             inner.SetParent(&Field("A"));
             Field("A").Hide();
         },
         "C E B"},
    };
    form.Show();
    for (const auto& [what, make, visited] : cases) {
        SCOPED_TRACE(what);
        inner.SetParent(nullptr);
        for (const char* name : {"A", "C"}) {
            Field(name).Show();
            Field(name).SetEnabled(true);
            Field(name).SetTabStop(true);
        }
        make();
        headless->Focus(Field("B"));
        const std::string expected = visited;
        EXPECT_EQ(Tabbing(static_cast<int>(std::count(expected.begin(), expected.end(), ' ')) + 1),
                  expected);
    }
}

TEST_F(FocusTest, AFormWithNoTabStopKeepsTheFocusInItsOwnWindow) {
    for (const char* name : {"A", "B", "C", "E"})
        Field(name).SetTabStop(false);
    form.Show();
    EXPECT_EQ(headless->Focused(), &form);
    EXPECT_EQ(form.ActiveControl(), nullptr);
    headless->PressKey(Key::Tab);
    EXPECT_EQ(headless->Focused(), &form);
    // A field that is no tab stop still takes a click, and Tab then has nowhere to go.
    headless->Focus(Field("D"));
    EXPECT_FALSE(headless->PressKey(Key::Tab));
    EXPECT_EQ(Focused(), "D");
}

TEST_F(FocusTest, TabWithCtrlOrAltIsTheFieldsOwn) {
    form.Show();
    for (Modifiers held : {Modifiers::Ctrl, Modifiers::Alt, Modifiers::Shift | Modifiers::Ctrl}) {
        EXPECT_TRUE(headless->PressKey(Key::Tab, held));
        EXPECT_EQ(Focused(), "B");
    }
}

// The form remembers the control that had the focus, to give it back; a control that leaves the
// form (moved into another, or destroyed, itself or the control around it) is forgotten there.
TEST_F(FocusTest, TheFormForgetsAControlThatLeavesIt) {
    TForm other(nullptr);
    TEdit& inner = form.CreateOwned<TEdit>();
    const struct {
        const char* how;
        std::function<void()> leave;
    } ways[] = {
        {"moved into another form", [&] { inner.SetParent(&other); }},
        {"its parent moved out of every form", [&] { Field("A").SetParent(nullptr); }},
        {"its parent destroyed", [&] { form.DestroyOwned(Field("A")); }},
    };
    form.Show();
    for (const auto& [how, leave] : ways) {
        SCOPED_TRACE(how);
        Field("A").SetParent(&form);
        inner.SetParent(&Field("A"));
        headless->Focus(inner);
        ASSERT_EQ(form.ActiveControl(), &inner);
        leave();
        EXPECT_EQ(form.ActiveControl(), nullptr);
        headless->Activate(form);
        EXPECT_EQ(Focused(), "B");
    }
}

// The shipped window has one field and a spin control, which never takes the focus: Tab keeps the
// focus in the field and selects its text.
TEST_F(CounterWindowTest, TabKeepsTheFocusInTheFieldAndSelectsItsText) {
    headless->SetText(*Form1->Edit1, "12");
    for (Modifiers held : {Modifiers::None, Modifiers::Shift}) {
        EXPECT_FALSE(headless->PressKey(Key::Tab, held));
        EXPECT_EQ(headless->Focused(), Form1->Edit1);
        const auto* shown = headless->StateOf(*Form1->Edit1);
        EXPECT_EQ(shown->selectionStart, 0u);
        EXPECT_EQ(shown->selectionEnd, 2u);
    }
}

TEST_F(CounterWindowTest, TheFirstFocusIsTheField) {
    EXPECT_EQ(Form1->ActiveControl(), Form1->Edit1);
}
