// The contract's points on a press whose window goes away from the person: the form minimised, or
// another window activated (brisk/window_system.h).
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
                       const std::function<void(TForm&)>& away) {
    const int position = spin.Position();
    windows.Press(spin, TUDBtnType::btNext);
    ASSERT_EQ(spin.PressedButton(), TUDBtnType::btNext);
    ASSERT_TRUE(windows.HoldsMouse(spin));
    away(form);
    EXPECT_EQ(spin.PressedButton(), std::nullopt);
    EXPECT_FALSE(windows.HoldsMouse(spin)) << "the mouse is given back";
    EXPECT_EQ(Timers().ActiveCount(), 0) << "no repeat is armed";
    windows.Release(spin, TUDBtnType::btNext);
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
