// Sequences the property test once shrunk to, replayed as they were printed: each failed before
// its fix and must keep agreeing with the model.
#include "model/inputs.h"

#include <gtest/gtest.h>

using namespace spin_inputs;

// A handler slower than nothing: the second repeat comes a full gap after its end, not at 575 ms.
TEST(SpinReplay, RepeatAfterASlowHandlerCountsFromItsEnd) {
    Lockstep s;
    EXPECT_EQ(s.Apply(MovePointer{Spot::Middle, -3, -3}), "");
    EXPECT_EQ(s.Apply(Handler{{HandlerExtra::Kind::Busy, 50}}), "");
    EXPECT_EQ(s.Apply(Mouse{MouseButton::Left, true}), "");
    EXPECT_EQ(s.Apply(Advance{575}), "");
}

// With the limits crossed (Min 40 above Max 30), a step down from Min stays at Min.
TEST(SpinReplay, StepDownWithTheLimitsCrossedGivesMin) {
    Lockstep s;
    EXPECT_EQ(s.Apply(DestroyField{}), "");
    EXPECT_EQ(s.Apply(MovePointer{Spot::PrevArrow, -3, -3}), "");
    EXPECT_EQ(s.Apply(Handler{{HandlerExtra::Kind::SetMin, 40}}), "");
    EXPECT_EQ(s.Apply(DoubleClick{}), "");
}

// A size the system refuses, asked for a second time: the window keeps its minimum size and says
// so, and the core holds that, not the request.
TEST(SpinReplay, SizeRefusedTwiceLeavesTheCoreAtTheWindowsSize) {
    Lockstep s;
    EXPECT_EQ(s.Apply(PlaceForm{{164, 123, 30, 10}, true}), "");
    EXPECT_EQ(s.Apply(PlaceForm{{164, 123, 30, 10}, true}), "");
}

// The program places the form while it is minimised: the window stays an icon, and the restore
// brings it to the new place; a click there then reaches the spin control.
TEST(SpinReplay, PlacedWhileMinimisedComesBackThere) {
    Lockstep s;
    EXPECT_EQ(s.Apply(ShowForm{FormShow::Minimised}), "");
    EXPECT_EQ(s.Apply(PlaceForm{{0, 0, 500, 400}, true}), "");
    EXPECT_EQ(s.Apply(ShowForm{FormShow::Normal}), "");
    EXPECT_EQ(s.Apply(MovePointer{Spot::NextArrow, 0, 0}), "");
    EXPECT_EQ(s.Apply(DoubleClick{}), "");
}

// Another program types into the field while the caption a step named is on its way to its
// window (the step at Max changed nothing else): the field keeps what was typed, and the caption
// names the number the handler read before.
TEST(SpinReplay, TypedWhileTheCaptionIsOnItsWayStays) {
    Lockstep s;
    EXPECT_EQ(s.Apply(MovePointer{Spot::NextArrow, 0, 0}), "");
    EXPECT_EQ(s.Apply(Handler{{HandlerExtra::Kind::SetPosition, 30}}), "");
    EXPECT_EQ(s.Apply(Mouse{MouseButton::Left, true}), "");
    EXPECT_EQ(s.Apply(Mouse{MouseButton::Left, false}), "");
    EXPECT_EQ(s.Apply(Handler{{HandlerExtra::Kind::None, 0}}), "");
    EXPECT_EQ(s.Apply(DuringNextText{TypeText("25")}), "");
    EXPECT_EQ(s.Apply(KeyDown{ArrowKey::Up, brisk::Modifiers::None}), "");
    EXPECT_EQ(s.model.text, "25");
    EXPECT_EQ(s.model.caption, "Третій десяток");
}

// A held arrow whose handler fails (another program typed what is no number while the spin control
// moved beside its field) ends the press and gives the mouse back: the next press goes where the
// pointer is, here far off the form.
TEST(SpinReplay, FailedHandlerDuringAHoldGivesTheMouseBack) {
    Lockstep s;
    EXPECT_EQ(s.Apply(MovePointer{Spot::PrevArrow, -3, -3}), "");
    EXPECT_EQ(s.Apply(Mouse{MouseButton::Left, true}), "");
    EXPECT_EQ(s.Apply(DuringNextSpinMove{TypeText("\xff"
                                                  "5")}),
              "");
    EXPECT_EQ(s.Apply(Advance{300}), "");
    EXPECT_EQ(s.Apply(Mouse{MouseButton::Left, false}), "");
    EXPECT_EQ(s.Apply(MoveField{{40000, 33554432, 33554432, 40000}}), "");
    EXPECT_EQ(s.Apply(MovePointer{Spot::Middle, -3, -3}), "");
    EXPECT_EQ(s.Apply(Mouse{MouseButton::Left, true}), "");
}
