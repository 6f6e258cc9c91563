// A failed system call's error code as a SystemError naming the call and the system's reason.
#include "system_error.h"

#include "brisk/errors.h"
#include "handles.h"
#include "utf16.h"
#include "win32_api.h"

namespace brisk::win32 {

std::string SystemMessage(unsigned long code) {
    wchar_t* buffer = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    UniqueLocalMemory owner(buffer);
    // When the system has no text for the code, buffer stays null and length is 0, giving an empty
    // string and, below, an answer such as "system error 5".
    std::wstring text(buffer ? buffer : L"", length);
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' '))
        text.pop_back();
    return text.empty() ? "system error " + std::to_string(code) : Narrow(text);
}

void ThrowLastError(const char* call) {
    // Read before anything else, since building the message makes further system calls that can
    // overwrite the thread's last error.
    const DWORD code = ::GetLastError();
    throw SystemError(std::string(call) + " failed: " + SystemMessage(code));
}

} // namespace brisk::win32
