// An automation script read into its commands, with each command's words.
#include "script.h"

#include <stdexcept>

namespace automation {
namespace {

void AppendUtf8(std::string& out, unsigned code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

std::size_t ReadQuoted(const std::string& line, std::size_t i, std::string& word) {
    for (++i; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"') return i + 1;
        if (c != '\\') {
            word += c;
            continue;
        }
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
            if (i + 4 >= line.size()) throw std::runtime_error("short \\u escape");
            AppendUtf8(word, static_cast<unsigned>(std::stoul(line.substr(i + 1, 4), nullptr, 16)));
            i += 4;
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

} // namespace automation
