// A window's UTF-16 text read as the core's UTF-8. It needs nothing of the system, so it lives in
// the portable core: a back end reads its windows' texts with it, and a host program (the text
// fuzzer) runs the same code.
#include "brisk/utf16_narrow.h"

namespace brisk {

namespace {

// The UTF-16 unit at `i` (a host's wchar_t may be wider: only its low 16 bits are a unit).
char32_t UnitAt(std::wstring_view utf16, std::size_t i) {
    return static_cast<char16_t>(utf16[i]);
}

} // namespace

// Each UTF-16 unit pair to its UTF-8 bytes. A lone surrogate, which no well-formed text holds,
// is passed on in the three-byte form it would have had, not replaced here: the core decides what
// a text holds (NormalizeText), and sees that this one must be replaced, in the window too.
std::string Narrow(std::wstring_view utf16) {
    std::string out;
    out.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        char32_t c = UnitAt(utf16, i);
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < utf16.size() && UnitAt(utf16, i + 1) >= 0xDC00 &&
            UnitAt(utf16, i + 1) <= 0xDFFF)
            c = 0x10000 + ((c - 0xD800) << 10) + (UnitAt(utf16, ++i) - 0xDC00);
        const auto put = [&](char32_t byte) { out.push_back(static_cast<char>(byte)); };
        if (c < 0x80) {
            put(c);
        } else if (c < 0x800) {
            put(0xC0 | (c >> 6));
            put(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            put(0xE0 | (c >> 12));
            put(0x80 | ((c >> 6) & 0x3F));
            put(0x80 | (c & 0x3F));
        } else {
            put(0xF0 | (c >> 18));
            put(0x80 | ((c >> 12) & 0x3F));
            put(0x80 | ((c >> 6) & 0x3F));
            put(0x80 | (c & 0x3F));
        }
    }
    return out;
}

} // namespace brisk
