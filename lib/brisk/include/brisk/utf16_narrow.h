// A window's UTF-16 text as the core's UTF-8, for a back end whose system speaks UTF-16.
#pragma once

#include <string>
#include <string_view>

namespace brisk {

// Each UTF-16 unit or surrogate pair to its UTF-8 bytes (a wchar_t wider than 16 bits counts its
// low 16 bits). It rejects nothing: a lone surrogate is passed on in the three-byte form it would
// have had, for the core to decide what the text holds (NormalizeText).
std::string Narrow(std::wstring_view utf16);

} // namespace brisk
