// The failure of a call that drives another program, with the system's reason.
#include "remote/error.h"

#include <windows.h>

namespace remote {

void ThrowLastError(const std::string& call) {
    // Read before FormatMessageA, which can replace it.
    const DWORD code = ::GetLastError();
    char text[256] = {};
    const DWORD length =
        ::FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
                         0, text, sizeof text, nullptr);
    std::string message(text, length);
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r'))
        message.pop_back();
    throw RemoteError(call +
                      " failed: " + (message.empty() ? "error " + std::to_string(code) : message));
}

} // namespace remote
