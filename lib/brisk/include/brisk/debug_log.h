// The platform's diagnostic log: a file named by the last --debug-log=FILE argument or, failing
// that, by the environment variable <executable stem>_debuglog. Nothing is written when neither
// names a file.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brisk {

// The log file named by the last non-empty --debug-log=FILE argument, else by the variable's value.
std::optional<std::string> DebugLogPath(const std::vector<std::string>& arguments,
                                        const std::optional<std::string>& environmentValue);

// The log file of the installed back end's process, if one is named.
std::optional<std::string> DebugLogFile();

// Appends one line to the log of the installed back end's process, if a log is named.
void WriteDebugLogLine(std::string_view line);

} // namespace brisk
