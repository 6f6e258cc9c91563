// One launch of a program with the spin window, measured from outside: the time until its window
// is visible, the time from an arrow's release to the field's new text, and its memory.
#pragma once

#include <string>
#include <vector>

namespace bench {

struct LaunchFigures {
    double launchMs = 0;
    // One WM_GETTEXT round trip to the idle program: the resolution of the release figures.
    double roundTripMs = 0;
    std::vector<double> releaseToTextMs;
    // Presses that were held so long before their release that a repeat could have stepped.
    long discarded = 0;
    unsigned long long peakWorkingSet = 0;
    unsigned long long peakPagefile = 0;
    unsigned long long privateBytes = 0;
    long exitCode = -1;
};

// Starts `program`, waits for its window titled `title`, makes one untimed click that ties the
// field, then `clicks` timed ones, reads its memory and closes it.
LaunchFigures MeasureLaunch(const std::string& program, const std::wstring& title, int clicks);

} // namespace bench
