// The Win32 peers in the program's own process under Wine: a start makes each window once, a step
// sends the field no more than its new text, what is edited in the field reaches the core, a window
// closed while it is first shown never appears, and a window whose control is moved away under
// its own message goes soundly.
#include "another_form.h"
#include "brisk/application.h"
#include "brisk/edit.h"
#include "brisk/form.h"
#include "brisk/updown.h"
#include "counter_window.h"
#include "message_count.h"
#include "unit1.h"

#include <windows.h>
// After windows.h:
#include <commctrl.h>
#include <gtest/gtest.h>
#include <map>
#include <string>

using namespace brisk;

namespace {

std::wstring ClassOf(HWND window) {
    wchar_t name[64]{};
    ::GetClassNameW(window, name, static_cast<int>(std::size(name)));
    return name;
}

// The windows made and destroyed on this thread while it exists, by class.
class WindowCensus {
  public:
    WindowCensus() {
        current_ = this;
        hook_ = ::SetWindowsHookExW(WH_CBT, &Hook, nullptr, ::GetCurrentThreadId());
    }
    ~WindowCensus() {
        ::UnhookWindowsHookEx(hook_);
        current_ = nullptr;
    }
    std::map<std::wstring, int> made;
    int destroyed = 0;

  private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
        const auto* create =
            code == HCBT_CREATEWND ? reinterpret_cast<CBT_CREATEWNDW*>(lParam)->lpcs : nullptr;
        // The program's own windows (the system's helpers, such as an input method's, are made
        // for other modules), by class name without the common controls' version.
        if (create && create->hInstance == ::GetModuleHandleW(nullptr)) {
            std::wstring name = IS_INTRESOURCE(create->lpszClass)
                                    ? ClassOf(reinterpret_cast<HWND>(wParam))
                                    : create->lpszClass;
            name.erase(0, name.find(L'!') + 1);
            ++current_->made[name];
        }
        if (code == HCBT_DESTROYWND) ++current_->destroyed;
        return ::CallNextHookEx(nullptr, code, wParam, lParam);
    }
    static inline WindowCensus* current_ = nullptr;
    HHOOK hook_ = nullptr;
};

DWORD WINAPI SendClose(void* window) {
    return ::SendNotifyMessageW(static_cast<HWND>(window), WM_CLOSE, 0, 0) ? 0 : 1;
}

} // namespace

TEST(StartTest, AStartMakesEachWindowOnce) {
    WindowCensus census;
    RequireDerivedFormResource = true;
    Application->CreateForm(Form1);
    Form1->Show();
    const std::map<std::wstring, int> expected{
        {L"BriskForm", 1}, {L"BriskUpDown", 1}, {L"Edit", 1}, {L"Static", 1}};
    EXPECT_EQ(census.made, expected);
    EXPECT_EQ(census.destroyed, 0);
    Application->DestroyOwned(*Form1);
    Form1 = nullptr;
}

TEST_F(CounterWindow, OneReleaseSendsTheFieldItsNewTextAndReadsNothing) {
    ASSERT_TRUE(spin && edit);
    ClickUp(); // ties: the field shows 2
    MessageCount field(edit);
    const LPARAM point = PointParam(5, 5);
    ::SendMessageW(spin, WM_LBUTTONDOWN, MK_LBUTTON, point);
    EXPECT_EQ(field.Of(WM_SETTEXT), 0) << "a press alone writes nothing";
    ::SendMessageW(spin, WM_LBUTTONUP, 0, point);
    EXPECT_EQ(field.Of(WM_SETTEXT), 1);
    EXPECT_EQ(field.Of(WM_GETTEXT), 0);
    EXPECT_EQ(field.Of(WM_GETTEXTLENGTH), 0);
    EXPECT_EQ(Form1->Edit1->Text(), "3");
}

// What a person or another program edits in the field's own window reaches the core: a replaced
// selection and its undo, which only the system's edit control has. (Its moves, shows, enables and
// texts set from outside, which the tied spin control follows, are a point of the window-system
// contract, held on both back ends.)
TEST_F(CounterWindow, EditsMadeInTheFieldReachTheCore) {
    ClickUp();
    // A replaced selection, as a person's typing or another program's EM_REPLACESEL makes it.
    ::SendMessageW(edit, EM_SETSEL, 0, -1);
    ::SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"15"));
    EXPECT_EQ(Form1->Edit1->Text(), "15");
    ::SendMessageW(edit, WM_UNDO, 0, 0);
    EXPECT_EQ(Form1->Edit1->Text(), "2");
    ClickUp();
    EXPECT_EQ(Form1->Edit1->Text(), "3") << "a step reads the text the undo left";
}

// Another program may close the window while it is first shown (a message sent to it is handled
// while the program asks for messages before showing it): it then never appears.
TEST(CloseDuringShowTest, AWindowClosedBeforeItAppearsNeverDoes) {
    TForm form(nullptr);
    form.SetCaption("CloseDuringShowTest");
    form.HandleNeeded();
    HWND window = ::FindWindowW(L"BriskForm", L"CloseDuringShowTest");
    ASSERT_TRUE(window);
    // A message sent from another thread waits until this one asks for messages.
    HANDLE sender = ::CreateThread(nullptr, 0, &SendClose, window, 0, nullptr);
    ASSERT_TRUE(sender);
    ::WaitForSingleObject(sender, INFINITE);
    ::CloseHandle(sender);
    form.Show();
    EXPECT_FALSE(form.Visible()) << "the close was handled";
    EXPECT_FALSE(::IsWindowVisible(window)) << "and the window did not appear";
}

// A handler may move the spin control into another window, or out of every window, while the
// spin control's own window is handling the input that ran it: that window goes at once, and the
// control's new window, if any, is made in its new parent.
// (The default action's path, which needs the accessibility libraries, is checked with the other
// accessibility tests.)
namespace {
enum class Input { Release, ArrowKey };
} // namespace

class HandlerMovesTheSpinControl : public CounterWindow,
                                   public ::testing::WithParamInterface<std::tuple<Input, bool>> {
  protected:
    AnotherForm other{"HandlerMovesTheSpinControl"};
};

TEST_P(HandlerMovesTheSpinControl, ItsOldWindowGoesAndItsNewOneIsMade) {
    const auto [input, intoAnotherWindow] = GetParam();
    ClickUp(); // tied, at 2
    HWND oldSpin = spin;
    TUpDown& upDown = *Form1->UpDown1;
    int runs = 0;
    upDown.OnClick = [&, toOther = intoAnotherWindow](TObject*, TUDBtnType) {
        if (runs++ == 0) upDown.SetParent(toOther ? &other.form : nullptr);
    };
    switch (input) {
    case Input::Release:
        ClickUp();
        break;
    case Input::ArrowKey:
        ::SendMessageW(edit, WM_KEYDOWN, VK_UP, 1);
        break;
    }
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(::IsWindow(oldSpin)) << "the old window is gone";
    HWND moved = other.Child(L"BriskUpDown");
    EXPECT_EQ(moved != nullptr, intoAnotherWindow);
    EXPECT_EQ(::GetCapture(), nullptr);
    if (!intoAnotherWindow) Form1->DestroyOwned(upDown);
}

INSTANTIATE_TEST_SUITE_P(EveryInput, HandlerMovesTheSpinControl,
                         ::testing::Combine(::testing::Values(Input::Release, Input::ArrowKey),
                                            ::testing::Bool()));
