// UTF-8 <-> UTF-16 at the boundary between the core (UTF-8) and the W APIs (UTF-16).
#pragma once

#include <string>
#include <string_view>

namespace brisk::win32 {

// Neither rejects its input: text from the system and from the core is shown, not validated.
// Widen replaces invalid UTF-8 by U+FFFD; Narrow passes a lone surrogate on in its three-byte form
// for the core to decide (see Narrow).
std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);

} // namespace brisk::win32
