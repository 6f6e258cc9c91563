// The platform's diagnostic log: a file named by the last --debug-log=FILE argument or, failing
// that, by the environment variable <executable stem>_debuglog. Nothing is written when neither
// names a file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brisk {

class SystemServices;

// The log file named by the last non-empty --debug-log=FILE argument, else by the variable's value.
std::optional<std::string> DebugLogPath(const std::vector<std::string>& arguments,
                                        const std::optional<std::string>& environmentValue);

// The log file of the installed back end's process, if one is named.
std::optional<std::string> DebugLogFile();
// The same, as `system` names it (for a process whose platform could not be installed).
std::optional<std::string> DebugLogFile(const SystemServices& system);
// Whether the event loop writes a line to the log each time it wakes from waiting for events
// ("--debug-wake-ups" among the arguments): for a benchmark that counts them; off otherwise.
bool DebugWakeUpsRequested(const std::vector<std::string>& arguments);
// The line written for a wake-up at `milliseconds` on the back end's clock by the system's
// message `message` (its number, which tells the core's timer from the system's own doings).
std::string WakeUpLine(std::uint64_t milliseconds, unsigned message);

// Appends one line to the log of the installed back end's process, if a log is named.
void WriteDebugLogLine(std::string_view line);

} // namespace brisk
