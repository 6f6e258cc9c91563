// The diagnostic log's last line, written when the process is past every object of ours or has
// failed: by then the services that name the log may be gone, so the log's file is remembered
// while they can still name it, and the line is written straight through the system with no
// allocation.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace brisk::win32 {

// Opens the log's file for the last line and keeps it open to the process's end (none: no log is
// named, and nothing is written).
void RememberLogFile(const std::optional<std::string>& utf8Path) noexcept;

// Appends `line` and a line break to the remembered log file.
void AppendLastLine(std::string_view line) noexcept;

// Writes the failure line naming `what` as the log's last line, for a process that has failed
// but ends with a code of its own (a platform that could not start); no end line follows it.
// Writes nothing when a failure line has been written already.
void WriteFailureLine(std::string_view what) noexcept;

// Whether a failure line has been written: the end line is then left out.
bool FailureLineWritten() noexcept;

// Ends the process at once as a failure: the log's last line names what failed, and the exit code
// is FailureExitCode. A failure while failing ends the process without a second line.
[[noreturn]] void FailNow(std::string_view what) noexcept;

} // namespace brisk::win32
