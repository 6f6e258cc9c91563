// What a window really did reaches the core through messages only a real window has: style bits
// set from outside; a box of the library's own changes no Enabled; a failing report leaves the
// window's default handling at once. (What every back end's windows report is the conformance
// suite's, tests/conformance.)
#include "box_answer.h"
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
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

using namespace brisk;

namespace {

class Listener final : public ControlListener {
  public:
    std::function<void()> moved = [] {};
    int enabledChanges = 0;
    void ControlMoved(TControl&) override { moved(); }
    void ControlEnabledChanged(TControl&) override { ++enabledChanges; }
};

} // namespace

// ---- Styles set from outside --------------------------------------------------------

TEST_F(CounterWindow, StylesSetFromOutsideReachTheCore) {
    ClickUp(); // ties the spin control to the field
    const LONG style = ::GetWindowLongW(edit, GWL_STYLE);
    ::SetWindowLongW(edit, GWL_STYLE, style | WS_DISABLED);
    EXPECT_FALSE(Form1->Edit1->Enabled());
    EXPECT_FALSE(::IsWindowEnabled(spin)) << "the tied spin control follows";
    ::SetWindowLongW(edit, GWL_STYLE, style & ~WS_VISIBLE);
    EXPECT_TRUE(Form1->Edit1->Enabled());
    EXPECT_FALSE(Form1->Edit1->Visible());
    EXPECT_FALSE(::IsWindowVisible(spin));
}

// ---- The library's own box --------------------------------------------------------------------

TEST_F(CounterWindow, TheErrorBoxLeavesItsOwnersEnabledStateToTheCore) {
    Listener listener;
    Form1->AddListener(listener);
    Form1->UpDown1->OnClick = [](TObject*, TUDBtnType) { throw std::runtime_error("failing"); };
    bool enabledWhileOpen = false;
    BoxAnswer answer([&] {
        enabledWhileOpen = Form1->Enabled();
        Form1->SetEnabled(false);
    });
    ClickUp();
    EXPECT_TRUE(answer.answered);
    EXPECT_TRUE(enabledWhileOpen) << "the box's modality is no change of Enabled";
    EXPECT_EQ(listener.enabledChanges, 1) << "the core's own change alone";
    EXPECT_FALSE(Form1->Enabled());
    EXPECT_FALSE(::IsWindowEnabled(form)) << "the core's change holds after the box";
    Form1->RemoveListener(listener);
}

// A press held when a handler fails ends before the box takes the input: no repeat behind the
// box, and the spin control gives the mouse back.
TEST_F(CounterWindow, TheErrorBoxOpensWithThePressEndedAndTheMouseGivenBack) {
    Form1->UpDown1->OnClick = [](TObject*, TUDBtnType) { throw std::runtime_error("failing"); };
    bool pressedWhileOpen = true;
    HWND captureWhileOpen = nullptr;
    BoxAnswer answer([&] {
        pressedWhileOpen = Form1->UpDown1->PressedButton().has_value();
        captureWhileOpen = ::GetCapture();
    });
    // The second press of a double click steps at once, while the press holds the mouse.
    ::SendMessageW(spin, WM_LBUTTONDBLCLK, MK_LBUTTON, PointParam(5, 5));
    EXPECT_TRUE(answer.answered);
    EXPECT_FALSE(pressedWhileOpen);
    EXPECT_NE(captureWhileOpen, spin);
    EXPECT_EQ(Form1->UpDown1->PressedButton(), std::nullopt);
}

// ---- Reports that fail or lose their control --------------------------------------------------

TEST_F(CounterWindow, AFailingReportLeavesTheDefaultHandlingDoneOnce) {
    Listener listener;
    listener.moved = [] { throw std::runtime_error("failing"); };
    Form1->AddListener(listener);
    BoxAnswer answer;
    MessageCount messages(form);
    ::SetWindowPos(form, nullptr, 0, 0, 350, 260, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_TRUE(answer.answered);
    EXPECT_EQ(messages.Of(WM_SIZE), 1);
    Form1->RemoveListener(listener);
}

// ---- A form stored visible --------------------------------------------------------------------

TEST(StoredVisibleTest, AFormStoredVisibleIsShownOnceRead) {
    TForm form(nullptr);
    form.LoadDefinition("VISIBLE", "Shown : TForm {\n  Caption: \"StoredVisible\"\n  Visible: "
                                   "true\n  Edit1 : TEdit { }\n}\n");
    HWND window = ::FindWindowW(L"BriskForm", L"StoredVisible");
    ASSERT_TRUE(window);
    EXPECT_TRUE(::IsWindowVisible(window));
    EXPECT_TRUE(::FindWindowExW(window, nullptr, L"Edit", nullptr));
}
