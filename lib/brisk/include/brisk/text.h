// Conversions between numbers and text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace brisk {

// Parses an optional sign followed by one or more decimal digits that fit a signed 32-bit integer.
// Anything else throws ConversionError with the text "\"<text>\" is an invalid integer".
std::int32_t StrToInt(std::string_view text);

// What the library holds of a text, in the core and in a window alike, decided here once for
// every text: the text up to its first NUL (a window's text ends there), with each ill-formed
// UTF-8 sequence (a stray byte, a cut or overlong sequence, an encoded surrogate) replaced by one
// U+FFFD (a window holds characters only). Returns `text` itself, or its beginning, when nothing
// is replaced; otherwise a view of `storage`, which then holds the result.
std::string_view NormalizeText(std::string_view text, std::string& storage);

// Writes a whole number in decimal with `separator` between groups of three digits.
std::string FormatWithThousands(std::int64_t value, std::string_view separator);

} // namespace brisk
