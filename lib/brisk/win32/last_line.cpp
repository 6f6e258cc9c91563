#include "last_line.h"

#include "brisk/platform.h"
#include "win32_api.h"

#include <algorithm>
#include <array>
#include <utility>

namespace brisk::win32 {

namespace {

// Static storage, so that it outlives every object of ours and is filled before any failure.
// Long enough for any path Windows takes (32,767 characters and the terminator).
std::array<wchar_t, 32768> logFile{};
bool failing = false;

} // namespace

void RememberLogFile(const std::optional<std::string>& utf8Path) noexcept {
    logFile[0] = L'\0';
    if (!utf8Path || utf8Path->empty()) return;
    const int length =
        ::MultiByteToWideChar(CP_UTF8, 0, utf8Path->data(), static_cast<int>(utf8Path->size()),
                              logFile.data(), static_cast<int>(logFile.size() - 1));
    logFile[static_cast<std::size_t>(std::max(length, 0))] = L'\0';
}

void AppendLastLine(std::string_view line) noexcept {
    if (logFile[0] == L'\0') return;
    // FILE_APPEND_DATA alone: the line lands at the end, after whatever was written before.
    HANDLE file =
        ::CreateFileW(logFile.data(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                      OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    // One write for the line and its break, so that no other writer lands between them.
    std::array<char, 1024> buffer{};
    const std::size_t length = std::min(line.size(), buffer.size() - 2);
    std::copy_n(line.data(), length, buffer.data());
    buffer[length] = '\r';
    buffer[length + 1] = '\n';
    DWORD written = 0;
    ::WriteFile(file, buffer.data(), static_cast<DWORD>(length + 2), &written, nullptr);
    ::CloseHandle(file);
}

void FailNow(std::string_view what) noexcept {
    if (!std::exchange(failing, true)) {
        std::array<char, 512> line{};
        const std::size_t prefix = std::min(FailureLinePrefix.size(), line.size());
        std::copy_n(FailureLinePrefix.data(), prefix, line.data());
        const std::size_t rest = std::min(what.size(), line.size() - prefix);
        std::copy_n(what.data(), rest, line.data() + prefix);
        AppendLastLine(std::string_view(line.data(), prefix + rest));
    }
    // At once: no handler, destructor or runtime detach code of ours runs after the line.
    ::TerminateProcess(::GetCurrentProcess(), static_cast<UINT>(FailureExitCode));
    ::ExitProcess(static_cast<UINT>(FailureExitCode)); // never reached; says so to the compiler
}

} // namespace brisk::win32
