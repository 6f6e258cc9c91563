// A held arrow's repeat schedule: its gaps, and the repeats that fit in a hold.
#include "brisk/repeat_schedule.h"

#include <gtest/gtest.h>

using namespace brisk;
using namespace std::chrono_literals;

TEST(RepeatSchedule, GapsShrinkBy25DownTo100) {
    const std::chrono::milliseconds gaps[] = {300ms, 275ms, 250ms, 225ms, 200ms, 175ms,
                                              150ms, 125ms, 100ms, 100ms, 100ms};
    for (long long i = 0; i < 11; ++i)
        EXPECT_EQ(RepeatSchedule::GapAfter(i), gaps[i]) << i;
    // 300 - 25 * i would overflow a signed 64-bit integer at this index, yet the gap must still be
    // the 100 ms floor.
    EXPECT_EQ(RepeatSchedule::GapAfter(1LL << 62), 100ms);
}

TEST(RepeatSchedule, RepeatsWithinHeldTime) {
    // A repeat due exactly at the held time counts. The first eight gaps add up to 1700 ms, then
    // each further 100 ms adds one: 60000 ms gives 8 + 58300 / 100 = 591.
    const struct {
        std::chrono::milliseconds held;
        long long repeats;
    } table[] = {{0ms, 0},    {299ms, 0},  {300ms, 1},   {575ms, 2},    {1700ms, 8},
                 {1799ms, 8}, {1800ms, 9}, {2700ms, 18}, {60000ms, 591}};
    for (const auto& row : table)
        EXPECT_EQ(RepeatSchedule::RepeatsWithin(row.held), row.repeats) << row.held.count();
}
