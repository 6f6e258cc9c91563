// Failed system calls become brisk::SystemError naming the call and the system's reason.
#pragma once

#include <string>

namespace brisk::win32 {

// The text of a system error code, in UTF-8 and without the trailing line break.
std::string SystemMessage(unsigned long code);

[[noreturn]] void ThrowLastError(const char* call);

} // namespace brisk::win32
