// An automation script read into its commands, with each command's words.
#include "script.h"

#include <stdexcept>

namespace automation {
namespace {

// Surrogate codes are not rejected: they take the three-byte branch, so a lone 0xD800 becomes ED
// A0 80, which Utf16 later turns back into the same single unit.
void AppendUtf8(std::string& out, unsigned code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// `at` is the index of the u. The four digits sit at at + 1 to at + 4, so at + 4 must still be
// inside the line.
unsigned Escaped(const std::string& line, std::size_t at) {
    if (at + 4 >= line.size()) throw std::runtime_error("short \\u escape");
    return static_cast<unsigned>(std::stoul(line.substr(at + 1, 4), nullptr, 16));
}

bool IsHigh(unsigned unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLow(unsigned unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// One \uXXXX escape at `i` (the u), with the one after it when the two are a surrogate pair;
// returns the index of the last hex digit read.
std::size_t ReadEscape(const std::string& line, std::size_t i, std::string& word) {
    unsigned code = Escaped(line, i);
    i += 4;
    // `i` is now on the last hex digit, so i + 1 is at most the line's length, which compare
    // accepts without throwing.
    if (IsHigh(code) && line.compare(i + 1, 2, "\\u") == 0) {
        const unsigned low = Escaped(line, i + 2);
        if (IsLow(low)) {
            // Each half gives ten bits: D83D and DE00 make 0x10000 + (0x3D << 10) + 0x200 =
            // 0x1F600. If the second escape is no low surrogate, `i` stays put and ReadQuoted
            // reads that escape by itself.
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
            i += 6;
        }
    }
    AppendUtf8(word, code);
    return i;
}

// Starts with `i` on the opening quote and returns the index just past the closing one. The loop's
// own ++i steps over the last character used, which is why ReadEscape returns the last digit and
// not the position after it.
std::size_t ReadQuoted(const std::string& line, std::size_t i, std::string& word) {
    for (++i; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"') return i + 1;
        if (c != '\\') {
            word += c;
            continue;
        }
        // A backslash that ends the line leaves the loop and is reported as an unterminated quote.
        if (++i >= line.size()) break;
        switch (line[i]) {
        case '"':
            word += '"';
            break;
        case '\\':
            word += '\\';
            break;
        case 'n':
            word += '\n';
            break;
        case 'u':
            i = ReadEscape(line, i, word);
            break;
        default:
            throw std::runtime_error("unknown escape in: " + line);
        }
    }
    throw std::runtime_error("unterminated quote in: " + line);
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

} // namespace

// Quotes and # are special only where a word begins: a#b is one word, while "a"b gives two. An
// empty pair of quotes gives an empty word.
Words SplitLine(const std::string& line) {
    Words words;
    std::size_t i = 0;
    while (i < line.size()) {
        if (IsBlank(line[i])) {
            ++i;
        } else if (line[i] == '#') {
            break;
        } else if (line[i] == '"') {
            std::string word;
            i = ReadQuoted(line, i, word);
            words.push_back(std::move(word));
        } else {
            const std::size_t start = i;
            while (i < line.size() && !IsBlank(line[i]))
                ++i;
            words.push_back(line.substr(start, i - start));
        }
    }
    return words;
}

std::wstring Utf16(std::string_view word) {
    std::wstring units;
    for (std::size_t i = 0; i < word.size();) {
        const auto byte = static_cast<unsigned char>(word[i]);
        const std::size_t length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
        if (i + length > word.size()) throw std::runtime_error("cut UTF-8 sequence in a word");
        // The shift leaves the lead byte's payload bits: for three bytes 0x7F >> 3 = 0x0F.
        unsigned code = length == 1 ? byte : byte & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k)
            code = (code << 6) | (static_cast<unsigned char>(word[i + k]) & 0x3F);
        i += length;
        if (code < 0x10000) {
            units += static_cast<wchar_t>(code);
        } else {
            // Reverses the sum in ReadEscape: 0x1F600 less 0x10000 is 0xF600, giving D83D and
            // DE00.
            units += static_cast<wchar_t>(0xD800 + ((code - 0x10000) >> 10));
            units += static_cast<wchar_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
        }
    }
    return units;
}

} // namespace automation
