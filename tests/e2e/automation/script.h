// The automation scripts: one command a line, words separated by blanks, "quoted words" with
// the escapes \" \\ \n and \uXXXX, and # starting a comment.
#pragma once

#include <string>
#include <vector>

namespace automation {

using Words = std::vector<std::string>; // UTF-8

// Splits one line; throws std::runtime_error on an unterminated quote or a bad escape.
Words SplitLine(const std::string& line);

} // namespace automation
