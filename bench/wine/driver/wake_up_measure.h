// The program's wake-ups, counted by its own event loop: it is started with its diagnostic log
// and "--debug-wake-ups", so that the loop writes a line each time it wakes from waiting; this
// drives it through an idle spell and a held arrow and says when each began and ended, on the
// system's clock the log's lines use.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace bench {

struct WakeUpPhases {
    // GetTickCount64 at each end of the idle spell and of the hold (from the press sent to the
    // release sent).
    std::uint64_t idleFrom = 0, idleTo = 0, holdFrom = 0, holdTo = 0;
    // The field's number before the press and after the release.
    long before = 0, after = 0;
};

// Starts `program` logging to `logPath` (a Windows path), waits for its window titled `title`,
// ties the field with one click, lets the program idle for `idle`, holds the up arrow for `hold`,
// then closes the program.
WakeUpPhases MeasureWakeUps(const std::string& program, const std::wstring& title,
                            const std::string& logPath, std::chrono::milliseconds idle,
                            std::chrono::milliseconds hold);

} // namespace bench
