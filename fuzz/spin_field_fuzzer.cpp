// Reading a tied field: any bytes with any separator and any limits give a position within the
// limits, equal to a plain model of the rule written here without the real code's arithmetic.
#include "brisk/spin_field.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

namespace {

// The rule, step by step: trim bytes below 33; empty is ignored; from the last character to the
// first drop each separator and refuse anything but digits; the digits' value (compared as
// text, so length does not matter) is limited to at most max and then at least min.
std::optional<std::int16_t> Model(std::string text, const std::string& sep, int min, int max) {
    while (!text.empty() && static_cast<unsigned char>(text.front()) < 33)
        text.erase(0, 1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) < 33)
        text.pop_back();
    if (text.empty()) return std::nullopt;
    std::string digits;
    while (!text.empty()) {
        if (!sep.empty() && text.size() >= sep.size() &&
            text.compare(text.size() - sep.size(), sep.size(), sep) == 0) {
            text.resize(text.size() - sep.size());
        } else if (text.back() >= '0' && text.back() <= '9') {
            digits.insert(digits.begin(), text.back());
            text.pop_back();
        } else {
            return std::nullopt;
        }
    }
    if (digits.empty()) return std::nullopt;
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1));
    long value = digits.size() > 6 ? 1000000 : std::stol(digits);
    value = std::min<long>(value, max);
    value = std::max<long>(value, min);
    return static_cast<std::int16_t>(value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Layout: min (2 bytes), max (2 bytes), separator length (1 byte, up to 4), separator, text.
    if (size < 5) return 0;
    std::int16_t min, max;
    std::memcpy(&min, data, 2);
    std::memcpy(&max, data + 2, 2);
    const std::size_t sepLength = std::min<std::size_t>(data[4] % 5, size - 5);
    const std::string sep(reinterpret_cast<const char*>(data + 5), sepLength);
    const std::string text(reinterpret_cast<const char*>(data + 5 + sepLength),
                           size - 5 - sepLength);

    const auto got = brisk::ReadSpinFieldValue(text, sep, min, max);
    if (got != Model(text, sep, min, max)) std::abort();
    if (got && min <= max && (*got < min || *got > max)) std::abort();
    return 0;
}
