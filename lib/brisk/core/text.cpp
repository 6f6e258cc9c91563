// Text to a whole number and back, and what the library holds of a text (NormalizeText).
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

namespace {

bool IsContinuation(unsigned c) {
    return c >= 0x80 && c <= 0xBF;
}

// The length of the well-formed UTF-8 sequence `text` starts with, or 0.
std::size_t WellFormedLength(std::string_view text) {
    // Past the end reads as 0, which continues nothing.
    const auto byte = [&](std::size_t i) -> unsigned {
        return i < text.size() ? static_cast<unsigned char>(text[i]) : 0U;
    };
    const unsigned lead = byte(0);
    if (lead < 0x80) return 1;
    // The second byte's range depends on the lead: no overlong form, no surrogate, nothing
    // beyond U+10FFFF.
    unsigned low = 0x80, high = 0xBF;
    std::size_t length = 0;
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4;
    else
        return 0;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
    if (byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (!IsContinuation(byte(i))) return 0;
    return length;
}

// How much of an ill-formed sequence one U+FFFD stands for: a lead byte with the continuation
// bytes it announces that follow it, or one stray byte.
std::size_t IllFormedLength(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    const std::size_t announced = lead >= 0xF0 && lead <= 0xF7   ? 4
                                  : lead >= 0xE0 && lead <= 0xEF ? 3
                                  : lead >= 0xC0 && lead <= 0xDF ? 2
                                                                 : 1;
    std::size_t length = 1;
    while (length < announced && length < text.size() &&
           IsContinuation(static_cast<unsigned char>(text[length])))
        ++length;
    return length;
}

} // namespace

std::string_view NormalizeText(std::string_view text, std::string& storage) {
    text = text.substr(0, text.find('\0'));
    std::size_t whole = 0;
    while (whole < text.size()) {
        const std::size_t length = WellFormedLength(text.substr(whole));
        if (length == 0) break;
        whole += length;
    }
    if (whole == text.size()) return text;
    storage.assign(text.substr(0, whole));
    for (std::size_t i = whole; i < text.size();) {
        if (const std::size_t length = WellFormedLength(text.substr(i))) {
            storage.append(text.substr(i, length));
            i += length;
        } else {
            storage.append("\uFFFD");
            i += IllFormedLength(text.substr(i));
        }
    }
    return storage;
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
