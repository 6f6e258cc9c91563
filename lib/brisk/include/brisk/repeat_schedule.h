// How a held spin button repeats: the gap before each repeat.
//
// The first repeat comes 300 ms after the press; every repeat that steps shortens the next gap by
// 25 ms until it reaches 100 ms: 300, 275, 250, 225, 200, 175, 150, 125, 100, 100, ... Repeats
// while the pointer is off the button do not step and do not shorten the gap.
#pragma once

#include <chrono>

namespace brisk {

struct RepeatSchedule {
    static constexpr std::chrono::milliseconds First{300};
    static constexpr std::chrono::milliseconds Shortening{25};
    static constexpr std::chrono::milliseconds Shortest{100};

    // The gap after `steppingRepeats` repeats that stepped.
    static constexpr std::chrono::milliseconds GapAfter(long long steppingRepeats) {
        const long long shortenings = (First - Shortest) / Shortening;
        if (steppingRepeats >= shortenings) return Shortest;
        return First - Shortening * steppingRepeats;
    }

    // How many repeats have come after the button was held for `held` with the pointer on it all
    // the time.
    static constexpr long long RepeatsWithin(std::chrono::milliseconds held) {
        long long repeats = 0;
        auto due = GapAfter(0);
        while (due <= held) {
            ++repeats;
            due += GapAfter(repeats);
        }
        return repeats;
    }
};

} // namespace brisk
