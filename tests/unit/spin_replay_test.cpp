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
