// UTF-8 <-> UTF-16 at the boundary between the core (UTF-8) and the W APIs (UTF-16): Widen here,
// Narrow in the portable core.
#pragma once

#include "brisk/utf16_narrow.h"

#include <string>
#include <string_view>

namespace brisk::win32 {

// It rejects nothing: text from the core is shown, not validated. Invalid UTF-8 becomes U+FFFD.
std::wstring Widen(std::string_view utf8);

} // namespace brisk::win32
