// Text to a 32-bit integer agrees with a plain model, and its error names the text exactly.
#include "brisk/errors.h"
#include "brisk/text.h"

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

// An optional sign, then one to many decimal digits, of a value that fits 32 bits.
std::optional<std::int32_t> Model(const std::string& s) {
    std::size_t i = (!s.empty() && (s[0] == '+' || s[0] == '-')) ? 1 : 0;
    if (i == s.size()) return std::nullopt;
    for (std::size_t j = i; j < s.size(); ++j)
        if (s[j] < '0' || s[j] > '9') return std::nullopt;
    std::string digits = s.substr(i);
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1));
    if (digits.size() > 10) return std::nullopt;
    long long v = std::stoll(digits);
    if (s[0] == '-') v = -v;
    if (v < INT32_MIN || v > INT32_MAX) return std::nullopt;
    return static_cast<std::int32_t>(v);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto expected = Model(text);
    try {
        const std::int32_t got = brisk::StrToInt(text);
        if (!expected || got != *expected) std::abort();
    } catch (const brisk::ConversionError& e) {
        if (expected) std::abort();
        std::string shown;
        for (char c : text)
            shown += c == '\0' ? std::string("\uFFFD") : std::string(1, c);
        if (std::string(e.what()) != "\"" + shown + "\" is an invalid integer") std::abort();
    }
    return 0;
}
