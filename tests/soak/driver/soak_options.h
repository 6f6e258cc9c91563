// What one soak run does: how long the arrow is held, how many clicks of each kind it makes, and
// how much the process's resources may grow between the warm-up and the end.
#pragma once

#include <chrono>
#include <string>

namespace soak {

struct Load {
    std::chrono::milliseconds hold{0};
    long pairs = 0;
    long doubleClicks = 0;
};

struct SoakOptions {
    std::string app;
    Load warmUp{std::chrono::milliseconds(1000), 100, 50};
    Load run{std::chrono::milliseconds(60000), 10000, 1000};
    // Growth allowed after the warm-up: first-use caches of the system, nothing per click.
    long gdiTolerance = 2;
    long userTolerance = 0;
    long privateToleranceKib = 512;
    long heapToleranceKib = 64;
};

// Reads --app PATH, --hold-ms, --pairs, --double-clicks, --warmup-hold-ms, --warmup-pairs,
// --warmup-double-clicks, --gdi-tolerance, --user-tolerance, --private-tolerance-kib,
// --heap-tolerance-kib.
// Throws std::invalid_argument with a usage text on anything else.
SoakOptions ParseOptions(int argc, char** argv);

} // namespace soak
