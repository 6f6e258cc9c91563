// How a spin control reads the number in its tied text field.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace brisk {

// Strips leading and trailing bytes below 33, drops every occurrence of `separator`, and accepts
// what is left only if it is one or more decimal digits. The number (of any length) is limited to
// at most `max` and then to at least `min`. Anything else gives nullopt: the text is ignored.
std::optional<std::int16_t> ReadSpinFieldValue(std::string_view text, std::string_view separator,
                                               std::int16_t min, std::int16_t max);

// Limits `value` to at most `max`, then to at least `min`.
std::int16_t LimitToRange(std::int64_t value, std::int16_t min, std::int16_t max);

} // namespace brisk
