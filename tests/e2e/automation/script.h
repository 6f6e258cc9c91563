// The automation scripts: one command a line, words separated by blanks, "quoted words" with
// the escapes \" \\ \n and \uXXXX (two of them for a surrogate pair; one alone may stand for a
// lone surrogate), and # starting a comment.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace automation {

using Words = std::vector<std::string>; // UTF-8

// Splits one line; throws std::runtime_error on an unterminated quote or a bad escape.
Words SplitLine(const std::string& line);
// A word's text in UTF-16, as a window holds it: a lone surrogate that an escape put into the
// word (in its three-byte form) stays the one unit it stands for.
std::wstring Utf16(std::string_view word);

} // namespace automation
