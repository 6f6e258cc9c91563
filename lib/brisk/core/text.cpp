#include "brisk/text.h"

#include "brisk/errors.h"

namespace brisk {

std::int32_t StrToInt(std::string_view text) {
    const auto invalid = [&] {
        // The text is data: it is copied into the message, never used as a format. A message
        // ends at a NUL byte, so each one is shown as the replacement character.
        std::string shown;
        for (char c : text)
            shown += c == '\0' ? std::string_view("\uFFFD") : std::string_view(&c, 1);
        return ConversionError("\"" + shown + "\" is an invalid integer");
    };
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i == text.size()) throw invalid();
    std::int64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') throw invalid();
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > 2147483648LL) throw invalid();
    }
    if (!negative && magnitude > 2147483647LL) throw invalid();
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

std::string FormatWithThousands(std::int64_t value, std::string_view separator) {
    const bool negative = value < 0;
    std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    std::string digits;
    do {
        digits.push_back(static_cast<char>('0' + magnitude % 10));
        magnitude /= 10;
    } while (magnitude != 0);

    std::string out;
    if (negative) out.push_back('-');
    for (std::size_t i = digits.size(); i-- > 0;) {
        out.push_back(digits[i]);
        if (i != 0 && i % 3 == 0) out.append(separator);
    }
    return out;
}

} // namespace brisk
