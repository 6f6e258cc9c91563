// What the windows of the Win32 back end keep of the core's state and pass back to it, with real
// windows: a point of a control on the screen, a field's typed text announced, a control moved
// into another form, a spin control disabled before its form is shown.
#include "another_form.h"
#include "brisk/edit.h"
#include "brisk/form.h"
#include "brisk/updown.h"
#include "pump.h"

#include <windows.h>
// After windows.h:
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <string>

using namespace brisk;

namespace {

HWND FormWindow(const char* caption) {
    return ::FindWindowW(L"BriskForm",
                         std::wstring(caption, caption + std::strlen(caption)).c_str());
}

HWND ChildOf(HWND form, const wchar_t* className) {
    return ::FindWindowExW(form, nullptr, className, nullptr);
}

bool HasVisibleStyle(HWND window) {
    return (::GetWindowLongW(window, GWL_STYLE) & WS_VISIBLE) != 0;
}

// A field that counts how often a change of its text reaches the core.
class ReportCountingEdit : public TEdit {
  public:
    using TEdit::TEdit;
    int reports = 0;

  protected:
    void ReactToTextChange() override {
        ++reports;
        TEdit::ReactToTextChange();
    }
};

// A shown form with a field and a spin control tied to it, away from the screen's corner so that
// its frame and its place both count.
class TwoControlForm : public ::testing::Test {
  protected:
    explicit TwoControlForm(const char* caption = "WindowStateTest") : caption_(caption) {
        form = std::make_unique<TForm>(nullptr);
        form->SetCaption(caption_);
        form->SetBounds(140, 110, 300, 200);
        edit = &form->CreateOwned<ReportCountingEdit>();
        edit->SetParent(form.get());
        edit->SetBounds(20, 30, 90, 24);
        upDown = &form->CreateOwned<TUpDown>();
        upDown->SetParent(form.get());
        upDown->SetMax(30);
    }
    void ShowForm() {
        form->Show();
        window = FormWindow(caption_);
        editWindow = ChildOf(window, L"Edit");
        spinWindow = ChildOf(window, L"BriskUpDown");
    }

    const char* caption_;
    std::unique_ptr<TForm> form;
    ReportCountingEdit* edit = nullptr;
    TUpDown* upDown = nullptr;
    HWND window = nullptr;
    HWND editWindow = nullptr;
    HWND spinWindow = nullptr;
};

} // namespace

// The core converts a control's points for the hold's pointer check; a conversion that missed the
// form's frame or the control's place would put a point away from a button's centre off it.
TEST_F(TwoControlForm, AControlsPointOnTheScreenIsWhereItsWindowHasIt) {
    upDown->SetAssociate(edit);
    ShowForm();
    ASSERT_TRUE(spinWindow);
    for (const TPoint p :
         {TPoint{0, 0}, TPoint{3, 2}, TPoint{upDown->Width() - 1, upDown->Height() - 1}}) {
        POINT system{p.X, p.Y};
        ASSERT_TRUE(::ClientToScreen(spinWindow, &system));
        const TPoint core = upDown->ClientToScreen(p);
        EXPECT_EQ(core.X, system.x) << "at (" << p.X << "," << p.Y << ")";
        EXPECT_EQ(core.Y, system.y) << "at (" << p.X << "," << p.Y << ")";
    }
}

// The field is the system's own edit control, which tells assistive technology of its changes
// itself (Wine's does not): a typed character reaches the core once, where it is one value
// change, and the back end adds no announcement of its own beside the system's.
namespace {
int valueChanges = 0;
HWND watched = nullptr;
void CALLBACK CountValueChange(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG, DWORD, DWORD) {
    if (window == watched && object == OBJID_CLIENT) ++valueChanges;
}
} // namespace

TEST_F(TwoControlForm, ACharacterTypedIntoTheFieldIsAnnouncedOnce) {
    ShowForm();
    ASSERT_TRUE(editWindow);
    HWINEVENTHOOK hook = ::SetWinEventHook(EVENT_OBJECT_VALUECHANGE, EVENT_OBJECT_VALUECHANGE,
                                           nullptr, CountValueChange, ::GetCurrentProcessId(),
                                           ::GetCurrentThreadId(), WINEVENT_OUTOFCONTEXT);
    ASSERT_TRUE(hook);
    support::PumpPending();
    watched = editWindow;
    valueChanges = 0;
    edit->reports = 0;
    ::SendMessageW(editWindow, WM_CHAR, L'7', 1);
    support::PumpPending();
    ::UnhookWinEvent(hook);
    EXPECT_EQ(edit->Text(), "7");
    EXPECT_EQ(edit->reports, 1) << "changes of the text the typed character made";
    EXPECT_LE(valueChanges, 1) << "announcements of the field's window, the system's included";
}

// A field tells of each change to its parent window, whichever of ours that is. Stored definitions
// place controls in forms alone, and the library has no other container; but in code any control
// that holds others may hold a field: a spin control (a window of our own class) or another field
// (a system window that we watch). A form as the parent is the test above.
TEST_F(TwoControlForm, ACharacterTypedIntoAFieldInsideAnotherControlReachesTheCore) {
    ShowForm();
    TEdit& outer = form->CreateOwned<TEdit>();
    outer.SetParent(form.get());
    outer.SetBounds(20, 80, 200, 60);
    HWND outerWindow = ::FindWindowExW(window, editWindow, L"Edit", nullptr);
    ASSERT_TRUE(outerWindow);
    ASSERT_TRUE(spinWindow);
    const struct {
        const char* name;
        TWinControl* parent;
        HWND parentWindow;
    } parents[] = {{"a spin control", upDown, spinWindow}, {"another field", &outer, outerWindow}};
    for (const auto& [name, parent, parentWindow] : parents) {
        SCOPED_TRACE(name);
        edit->SetParent(parent);
        edit->SetText("");
        HWND field = ::GetWindow(parentWindow, GW_CHILD);
        ASSERT_TRUE(field);
        edit->reports = 0;
        ::SendMessageW(field, WM_CHAR, L'7', 1);
        EXPECT_EQ(edit->Text(), "7");
        EXPECT_EQ(edit->reports, 1) << "changes of the text the typed character made";
    }
    edit->SetParent(form.get());
}

// A control moved into another form that is already shown gets a window there at once, shown or
// hidden as the control is, and what is done to that window reaches the core as before.
class MovedIntoAnotherForm : public TwoControlForm, public ::testing::WithParamInterface<bool> {};

TEST_P(MovedIntoAnotherForm, KeepsItsVisibilityAndItsHook) {
    const bool visible = GetParam();
    ShowForm();
    AnotherForm other("WindowStateTestOther", TRect::FromBounds(500, 300, 200, 150));
    edit->SetVisible(visible);
    edit->SetParent(&other.form);
    HWND moved = other.Child(L"Edit");
    ASSERT_TRUE(moved);
    EXPECT_EQ(HasVisibleStyle(moved), visible);
    ::ShowWindow(moved, visible ? SW_HIDE : SW_SHOWNA);
    EXPECT_EQ(edit->Visible(), !visible) << "a change on screen reaches the core";
    ::SetWindowPos(moved, nullptr, 7, 9, 60, 22, SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(edit->BoundsRect(), TRect::FromBounds(7, 9, 60, 22));
    edit->SetParent(form.get());
}

INSTANTIATE_TEST_SUITE_P(ShownOrHidden, MovedIntoAnotherForm, ::testing::Bool());

TEST_F(TwoControlForm, ASpinControlDisabledBeforeTheFormIsShownGetsADisabledWindow) {
    upDown->SetEnabled(false);
    ShowForm();
    ASSERT_TRUE(spinWindow);
    EXPECT_FALSE(::IsWindowEnabled(spinWindow));
    EXPECT_TRUE(::IsWindowEnabled(editWindow));
}
