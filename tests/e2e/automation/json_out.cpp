/*
 * Converts text between UTF-16 and UTF-8 and assembles a JSON object as a growing string. Each
 * value method first goes through Key, which writes the separator and the quoted name, then
 * appends its value. The object stays open until Print adds the closing brace.
 */
#include "json_out.h"

#include <cstdio>
#include <windows.h>

namespace automation {

std::string ToUtf8(std::wstring_view text) {
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    // The first call only measures. Because the length is passed explicitly, n counts no
    // terminating null.
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), size, out.data(), n, nullptr, nullptr);
    return out;
}

std::wstring ToUtf16(std::string_view text) {
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    const int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
    std::wstring out(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), size, out.data(), n);
    return out;
}

std::string Quoted(std::string_view utf8) {
    std::string out = "\"";
    for (const char c : utf8) {
        // Where char is signed, UTF-8 bytes from 0x80 up would be negative and pass the
        // control-character test below.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", byte);
            out += escape;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

void Line::Key(std::string_view key) {
    // An empty body_ means no member has been written yet.
    body_ += body_.empty() ? "{" : ", ";
    body_ += Quoted(key) + ": ";
}

Line& Line::Str(std::string_view key, std::string_view utf8) {
    Key(key);
    body_ += Quoted(utf8);
    return *this;
}

Line& Line::Num(std::string_view key, long long value) {
    Key(key);
    body_ += std::to_string(value);
    return *this;
}

Line& Line::Ms(std::string_view key, double milliseconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", milliseconds);
    return Raw(key, text);
}

Line& Line::Bool(std::string_view key, bool value) {
    return Raw(key, value ? "true" : "false");
}

// The value goes in unquoted and unchecked, so it must be valid JSON.
Line& Line::Raw(std::string_view key, std::string_view json) {
    Key(key);
    body_ += json;
    return *this;
}

void Line::Print() {
    // The brace goes on a copy; body_ itself stays open.
    std::fputs((body_.empty() ? std::string("{}") : body_ + "}").c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

} // namespace automation
