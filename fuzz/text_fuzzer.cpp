// The text rules: any bytes, as UTF-8, normalise to well-formed UTF-8 with no NUL; normalising
// twice changes nothing; well-formed text with no NUL comes back as it was. The same bytes, as
// UTF-16 units from a window, narrowed at the boundary and normalised, give what a plain model
// of the rule gives: every unit or pair its character, a lone surrogate U+FFFD, the end at NUL.
#include "brisk/text.h"
#include "brisk/utf16_narrow.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// Whether `text` is well-formed UTF-8, read code point by code point: no stray or missing
// continuation byte, no overlong form, no surrogate, nothing past U+10FFFF.
bool WellFormed(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        if ((lead >= 0x80 && lead < 0xC0) || lead > 0xF4 || i + length > text.size()) return false;
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            c = (c << 6) | (next & 0x3F);
        }
        constexpr char32_t shortest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (c < shortest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
        i += length;
    }
    return true;
}

// The UTF-8 bytes of `c`: a lead byte that marks the length, then six bits a byte.
void Append(std::string& out, char32_t c) {
    const int length = c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
    if (length == 1) {
        out.push_back(static_cast<char>(c));
        return;
    }
    const char32_t lead = (0xFF00u >> length) & 0xFFu;
    out.push_back(static_cast<char>(lead | (c >> (6 * (length - 1)))));
    for (int k = length - 2; k >= 0; --k)
        out.push_back(static_cast<char>(0x80u | ((c >> (6 * k)) & 0x3Fu)));
}

// What the core keeps of a window's UTF-16 text, by the rule alone.
std::string KeptOfUtf16(const std::u16string& units) {
    std::string out;
    for (std::size_t i = 0; i < units.size() && units[i] != 0; ++i) {
        const char32_t unit = units[i];
        const bool high = unit >= 0xD800 && unit <= 0xDBFF;
        const bool lowNext =
            i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF;
        if (high && lowNext)
            Append(out, 0x10000 + ((unit - 0xD800) << 10) + (units[++i] - 0xDC00));
        else if (unit >= 0xD800 && unit <= 0xDFFF)
            Append(out, 0xFFFD);
        else
            Append(out, unit);
    }
    return out;
}

void Check(bool holds) {
    if (!holds) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    std::string storage;
    const std::string once(brisk::NormalizeText(bytes, storage));
    Check(WellFormed(once) && once.find('\0') == std::string::npos);
    std::string again;
    Check(brisk::NormalizeText(once, again) == once);
    if (WellFormed(bytes) && bytes.find('\0') == std::string_view::npos) Check(once == bytes);

    // The bytes in pairs as UTF-16 units, low byte first, as a window gives them.
    std::u16string units;
    std::wstring wide;
    for (std::size_t i = 0; i + 1 < size; i += 2) {
        units.push_back(static_cast<char16_t>(data[i] | data[i + 1] << 8));
        wide.push_back(static_cast<wchar_t>(units.back()));
    }
    std::string narrowed;
    Check(brisk::NormalizeText(brisk::Narrow(wide), narrowed) == KeptOfUtf16(units));
    return 0;
}
