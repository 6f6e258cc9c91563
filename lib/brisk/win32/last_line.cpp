// The diagnostic log's last line, written straight through the system once the process's objects
// are gone.
#include "last_line.h"

#include "brisk/platform.h"
#include "whole_append.h"
#include "win32_api.h"

#include <algorithm>
#include <array>
#include <utility>

namespace brisk::win32 {

namespace {

// Static storage, so that it outlives every object of ours and is filled before any failure.
// Long enough for any path Windows takes (32,767 characters and the terminator).
std::array<wchar_t, 32768> logFile{};
// The log, open from the start to the process's end: a process that fails for want of stack
// cannot open a file (the system's path handling needs more stack than is left), only write.
HANDLE logHandle = INVALID_HANDLE_VALUE;
bool failing = false;
// The last line as it is written: the end line, or the failure line of a process that fails.
std::array<char, 1024> lineBuffer{};

} // namespace

void RememberLogFile(const std::optional<std::string>& utf8Path) noexcept {
    if (logHandle != INVALID_HANDLE_VALUE)
        ::CloseHandle(std::exchange(logHandle, INVALID_HANDLE_VALUE));
    if (!utf8Path || utf8Path->empty()) return;
    const int length =
        ::MultiByteToWideChar(CP_UTF8, 0, utf8Path->data(), static_cast<int>(utf8Path->size()),
                              logFile.data(), static_cast<int>(logFile.size() - 1));
    if (length <= 0) return;
    logFile[static_cast<std::size_t>(length)] = L'\0';
    logHandle = OpenForWholeAppend(logFile.data());
}

void AppendLastLine(std::string_view line) noexcept {
    if (logHandle == INVALID_HANDLE_VALUE) return;
    // The line and its break in one write, made in static storage: a process failing for want of
    // stack has none to spare for a buffer.
    const std::size_t length = std::min(line.size(), lineBuffer.size() - 2);
    if (line.data() != lineBuffer.data()) std::copy_n(line.data(), length, lineBuffer.data());
    lineBuffer[length] = '\r';
    lineBuffer[length + 1] = '\n';
    AppendWhole(logHandle, std::string_view(lineBuffer.data(), length + 2));
}

void WriteFailureLine(std::string_view what) noexcept {
    if (std::exchange(failing, true)) return;
    const std::size_t prefix = std::min(FailureLinePrefix.size(), lineBuffer.size() - 2);
    std::copy_n(FailureLinePrefix.data(), prefix, lineBuffer.data());
    const std::size_t rest = std::min(what.size(), lineBuffer.size() - 2 - prefix);
    std::copy_n(what.data(), rest, lineBuffer.data() + prefix);
    AppendLastLine(std::string_view(lineBuffer.data(), prefix + rest));
}

bool FailureLineWritten() noexcept {
    return failing;
}

void FailNow(std::string_view what) noexcept {
    WriteFailureLine(what);
    // At once: no handler, destructor or runtime detach code of ours runs after the line.
    ::TerminateProcess(::GetCurrentProcess(), static_cast<UINT>(FailureExitCode));
    ::ExitProcess(static_cast<UINT>(FailureExitCode)); // never reached; says so to the compiler
}

} // namespace brisk::win32
