// The contract's points on the pointer over the spin control: which arrow is hot follows the
// pointer's moves and its leave, clears when the control is disabled or hidden, and steps nothing
// (brisk/window_system.h).
#include "brisk/platform.h"
#include "brisk/timer.h"
#include "contract_fixture.h"

#include <functional>

namespace conformance {

using namespace brisk;

namespace {
constexpr auto Up = TUDBtnType::btNext;
constexpr auto Down = TUDBtnType::btPrev;

// A way of taking the spin control's state away and giving it back, by the core or from outside.
struct Toggle {
    const char* who;
    std::function<void(bool)> set;
};

// The arrow under the pointer is hot; `away` clears it, and giving the state back does not bring
// it back: only the pointer's next move does.
void ExpectClearedUntilTheNextMove(WindowSystemUnderTest& windows, TUpDown& spin,
                                   const Toggle& away) {
    SCOPED_TRACE(away.who);
    windows.MovePointerOver(spin, Up);
    ASSERT_EQ(spin.HotButton(), Up);
    away.set(false);
    EXPECT_EQ(spin.HotButton(), std::nullopt);
    away.set(true);
    EXPECT_EQ(spin.HotButton(), std::nullopt) << "back before the pointer moved";
    windows.MovePointerOver(spin, Down);
    EXPECT_EQ(spin.HotButton(), Down) << "the next move";
}
} // namespace

// Each move over an arrow makes it the hot one, and each change is announced: the arrow that was
// hot is no longer, the new one is.
TEST_F(Hover, FollowsPointer) {
    EXPECT_EQ(spin.HotButton(), std::nullopt);
    const int announced = windows->StateAnnouncements(spin);
    windows->MovePointerOver(spin, Up);
    EXPECT_EQ(spin.HotButton(), Up);
    windows->MovePointerOver(spin, Down);
    EXPECT_EQ(spin.HotButton(), Down);
    windows->MovePointerOver(spin, Up);
    EXPECT_EQ(spin.HotButton(), Up);
    EXPECT_EQ(windows->StateAnnouncements(spin), announced + 5);
}

// The window hears of every leave, not only the first: the pointer comes and goes twice.
TEST_F(Hover, ClearsOnLeave) {
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        windows->MovePointerOver(spin, Down);
        ASSERT_EQ(spin.HotButton(), Down);
        windows->MovePointerAway();
        EXPECT_EQ(spin.HotButton(), std::nullopt);
    }
}

// Tied beside its field, the spin control takes the field's states too.
TEST_F(Hover, ClearsOnDisable) {
    spin.SetAssociate(&edit);
    const Toggle toggles[] = {
        {"by the core", [&](bool on) { spin.SetEnabled(on); }},
        {"from outside", [&](bool on) { windows->Enable(spin, on); }},
        {"with its field", [&](bool on) { edit.SetEnabled(on); }},
    };
    for (const Toggle& t : toggles)
        ExpectClearedUntilTheNextMove(*windows, spin, t);
}

TEST_F(Hover, ClearsOnHide) {
    spin.SetAssociate(&edit);
    const Toggle toggles[] = {
        {"by the core", [&](bool on) { spin.SetVisible(on); }},
        {"from outside", [&](bool on) { windows->Show(spin, on); }},
        {"with its field", [&](bool on) { edit.SetVisible(on); }},
    };
    for (const Toggle& t : toggles)
        ExpectClearedUntilTheNextMove(*windows, spin, t);
}

// The pointer over the arrows and off them again steps nothing, runs no handler, arms no timer
// and takes no mouse.
TEST_F(Hover, NeverSteps) {
    int clicks = 0;
    spin.OnClick = [&](TObject*, TUDBtnType) { ++clicks; };
    const int position = spin.Position();
    for (TUDBtnType b : {Up, Down, Up}) {
        windows->MovePointerOver(spin, b);
        EXPECT_EQ(Timers().ActiveCount(), 0) << "a timer armed by a hover";
    }
    windows->MovePointerAway();
    EXPECT_EQ(spin.Position(), position);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(Timers().ActiveCount(), 0);
    EXPECT_EQ(spin.PressedButton(), std::nullopt);
    EXPECT_FALSE(windows->HoldsMouse(spin));
}

} // namespace conformance
