// UTF-8 <-> UTF-16 at the boundary between the core (UTF-8) and the W APIs (UTF-16).
#pragma once

#include <string>
#include <string_view>

namespace brisk::win32 {

// Invalid input is replaced by U+FFFD, never rejected: text from the system and from the core is
// shown, not validated.
std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);

} // namespace brisk::win32
