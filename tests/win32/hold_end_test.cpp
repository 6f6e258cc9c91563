// The end of a hold on the spin control with real windows and the system's timers: the form's
// cancel-mode message ends it, and once it has ended the idle program is woken no more.
#include "brisk/platform.h"
#include "counter_window.h"
#include "message_count.h"
#include "pump.h"

#include <windows.h>
// After windows.h:
#include <chrono>
#include <gtest/gtest.h>
#include <string>

using namespace brisk;
using namespace std::chrono_literals;

namespace {

// Set by the probe timer of WakeUpsWhileIdleFor when it comes.
bool probeCame = false;
void CALLBACK ProbeCame(HWND, UINT, UINT_PTR, DWORD) {
    probeCame = true;
}

// Runs the thread's message loop as an idle program does until a timer of `period`, set now, comes,
// and counts the program's wake-ups meanwhile (-1 if the timer never came). The system hands out
// timers in the order they fall due, so a wake-up timer left running with a shorter period comes
// first however late it is: the count does not depend on the machine's speed. `wakeUp` is the
// window the program's wake-ups come to.
int WakeUpsWhileIdleFor(HWND wakeUp, std::chrono::milliseconds period) {
    MessageCount count(wakeUp);
    probeCame = false;
    const UINT_PTR probe = ::SetTimer(nullptr, 0, static_cast<UINT>(period.count()), &ProbeCame);
    const bool came = support::PumpUntil([] { return probeCame; }, period + 60s);
    ::KillTimer(nullptr, probe);
    return came ? count.Of(WM_TIMER) : -1;
}

// The program's window with a hold on the upper arrow under the pointer, as a person makes it.
class HoldOnTheSpinControl : public CounterWindow {
  protected:
    // Holds the upper arrow until its first repeat has stepped.
    void HoldUntilARepeat() {
        ClickUp(); // ties the spin control to the field, where it stays
        TUpDown& upDown = *Form1->UpDown1;
        const TRect face = upDown.ButtonRect(TUDBtnType::btNext);
        POINT centre{(face.Left + face.Right) / 2, (face.Top + face.Bottom) / 2};
        held = PointParam(centre.x, centre.y);
        ASSERT_TRUE(::ClientToScreen(spin, &centre));
        ASSERT_TRUE(::SetCursorPos(centre.x, centre.y));
        const std::string before = Form1->Edit1->Text();
        ::SendMessageW(spin, WM_LBUTTONDOWN, MK_LBUTTON, held);
        ASSERT_TRUE(upDown.PressedButton());
        ASSERT_TRUE(support::PumpUntil([&] { return Form1->Edit1->Text() != before; }, 20s))
            << "the hold stepped";
        ASSERT_EQ(::GetCapture(), spin);
        wakeUp = ::FindWindowExW(HWND_MESSAGE, nullptr, L"BriskWakeUpTimer", nullptr);
        ASSERT_TRUE(wakeUp) << "the hold's repeats woke the program";
    }
    LPARAM held = 0;
    HWND wakeUp = nullptr;
};

} // namespace

// A modal box opening or the form losing the activation sends the form WM_CANCELMODE; the spin
// control holds the mouse, so the form must pass it on.
TEST_F(HoldOnTheSpinControl, TheFormsCancelModeEndsTheHold) {
    ASSERT_NO_FATAL_FAILURE(HoldUntilARepeat());
    ::SendMessageW(form, WM_CANCELMODE, 0, 0);
    EXPECT_FALSE(Form1->UpDown1->PressedButton());
    EXPECT_EQ(::GetCapture(), nullptr) << "the mouse is given back";
    const std::string ended = Form1->Edit1->Text();
    EXPECT_EQ(WakeUpsWhileIdleFor(wakeUp, 1s), 0)
        << "wake-ups of the idle program after the hold ended";
    EXPECT_EQ(Form1->Edit1->Text(), ended) << "steps after the hold ended";
}

// Every window of the program hears when the program as a whole loses or gains the foreground:
// the hold ends when another program is activated, never when this one is.
TEST_F(HoldOnTheSpinControl, AnotherProgramActivatedEndsTheHoldThisOneActivatedDoesNot) {
    ASSERT_NO_FATAL_FAILURE(HoldUntilARepeat());
    ::SendMessageW(form, WM_ACTIVATEAPP, TRUE, 0);
    EXPECT_TRUE(Form1->UpDown1->PressedButton()) << "this program activated";
    EXPECT_EQ(::GetCapture(), spin);
    ::SendMessageW(form, WM_ACTIVATEAPP, FALSE, 0);
    EXPECT_FALSE(Form1->UpDown1->PressedButton()) << "another program activated";
    EXPECT_EQ(::GetCapture(), nullptr) << "the mouse is given back";
}

// Once the core has no timer running, the system timer that wakes it is gone: an idle program
// sleeps.
TEST_F(HoldOnTheSpinControl, AfterAHoldEndsTheIdleProgramIsNotWoken) {
    ASSERT_NO_FATAL_FAILURE(HoldUntilARepeat());
    ::SendMessageW(spin, WM_LBUTTONUP, 0, held);
    ASSERT_EQ(Timers().ActiveCount(), 0) << "no timer of the core runs";
    EXPECT_EQ(WakeUpsWhileIdleFor(wakeUp, 1s), 0)
        << "wake-ups of the idle program after the hold ended";
}
