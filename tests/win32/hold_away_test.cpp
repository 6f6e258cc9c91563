// A held arrow ends when its window goes away from the person, whatever the system does with the
// mouse meanwhile: the form minimised, or another window of the program activated. No repeat
// comes after, and the later release steps nothing.
#include "another_form.h"
#include "brisk/form.h"
#include "brisk/platform.h"
#include "brisk/updown.h"

#include <windows.h>
// After windows.h:
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace brisk;

namespace {

// One way of taking the form away; `send` must have its full effect before it returns, since the
// test checks straight after it and pumps no messages.
struct AwayWay {
    const char* name;
    std::function<void(HWND form)> send;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// AwayWay.
void PrintTo(const AwayWay& way, std::ostream* out) {
    *out << way.name;
}

class HoldAwayTest : public ::testing::TestWithParam<AwayWay> {
  protected:
    HoldAwayTest() {
        form.SetCaption("HoldAwayTest");
        form.SetBounds(160, 120, 240, 160);
        upDown = &form.CreateOwned<TUpDown>();
        upDown->SetParent(&form);
        upDown->SetBounds(20, 20, 17, 31);
        upDown->SetMax(30);
        form.Show();
        // The lookup goes by class and caption, so it has to follow Show and the caption must be
        // unique on the desktop.
        window = ::FindWindowW(L"BriskForm", L"HoldAwayTest");
        spin = ::FindWindowExW(window, nullptr, L"BriskUpDown", nullptr);
        ::SetForegroundWindow(window);
        const TRect up = upDown->ButtonRect(TUDBtnType::btNext);
        upPoint = MAKELPARAM((up.Left + up.Right) / 2, (up.Top + up.Bottom) / 2);
    }

    TForm form{nullptr};
    // Owned by `form`, so it is valid only as long as the form is.
    TUpDown* upDown = nullptr;
    HWND window = nullptr;
    HWND spin = nullptr;
    LPARAM upPoint = 0;
};

TEST_P(HoldAwayTest, EndsTheHoldWithNoStepAfter) {
    ASSERT_TRUE(spin);
    ::SendMessageW(spin, WM_LBUTTONDOWN, MK_LBUTTON, upPoint);
    // Without a hold and capture to begin with, the checks after `send` would pass without proving
    // anything.
    ASSERT_EQ(upDown->PressedButton(), TUDBtnType::btNext);
    ASSERT_EQ(::GetCapture(), spin);
    GetParam().send(window);
    EXPECT_EQ(upDown->PressedButton(), std::nullopt);
    EXPECT_NE(::GetCapture(), spin) << "the mouse is given back";
    EXPECT_EQ(Timers().ActiveCount(), 0) << "no repeat is armed";
    ::SendMessageW(spin, WM_LBUTTONUP, 0, upPoint);
    EXPECT_EQ(upDown->Position(), 0) << "the later release steps nothing";
}

INSTANTIATE_TEST_SUITE_P(
    Ways, HoldAwayTest,
    ::testing::Values(AwayWay{"minimised", [](HWND form) { ::ShowWindow(form, SW_MINIMIZE); }},
                      AwayWay{"another window of the program activated", [](HWND) {
                                  // Starts at x = 420, clear of the tested form's right edge at
                                  // 160 + 240 = 400. It is local, so its window is already
                                  // destroyed when the test makes its checks.
                                  const AnotherForm other("HoldAwayTestOther",
                                                          TRect::FromBounds(420, 120, 160, 120));
                                  ::SetActiveWindow(other.Window());
                              }}));

} // namespace
