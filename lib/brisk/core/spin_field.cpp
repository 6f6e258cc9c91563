// The number a spin control reads from its tied field's text.
#include "brisk/spin_field.h"

#include <algorithm>

namespace brisk {

namespace {

bool IsBlankOrControl(char c) {
    return static_cast<unsigned char>(c) < 33;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlankOrControl(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlankOrControl(text.back()))
        text.remove_suffix(1);
    return text;
}

// Any number above this is above every 16-bit limit; saturating here keeps long digit runs exact.
constexpr std::int64_t Saturation = 1'000'000;

} // namespace

std::int16_t LimitToRange(std::int64_t value, std::int16_t min, std::int16_t max) {
    value = std::min<std::int64_t>(value, max);
    value = std::max<std::int64_t>(value, min);
    return static_cast<std::int16_t>(value);
}

std::optional<std::int16_t> ReadSpinFieldValue(std::string_view text, std::string_view separator,
                                               std::int16_t min, std::int16_t max) {
    text = Trim(text);
    if (text.empty()) return std::nullopt;

    // Examined from the last character to the first, as separators may be several bytes long.
    std::int64_t value = 0;
    std::int64_t scale = 1;
    bool anyDigit = false;
    while (!text.empty()) {
        if (!separator.empty() && text.ends_with(separator)) {
            text.remove_suffix(separator.size());
            continue;
        }
        const char c = text.back();
        if (c < '0' || c > '9') return std::nullopt;
        anyDigit = true;
        if (c != '0')
            value =
                scale >= Saturation ? Saturation : std::min(Saturation, value + (c - '0') * scale);
        scale = std::min(Saturation, scale * 10);
        text.remove_suffix(1);
    }
    if (!anyDigit) return std::nullopt;
    return LimitToRange(value, min, max);
}

} // namespace brisk
