// Conversions between numbers and text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace brisk {

// Parses an optional sign followed by one or more decimal digits that fit a signed 32-bit integer.
// Anything else throws ConversionError with the text "\"<text>\" is an invalid integer".
std::int32_t StrToInt(std::string_view text);

// Writes a whole number in decimal with `separator` between groups of three digits.
std::string FormatWithThousands(std::int64_t value, std::string_view separator);

} // namespace brisk
