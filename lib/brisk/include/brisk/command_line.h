// Splitting a Windows command line into its arguments, by the rules the C runtime applies before
// main() receives argv. The rules only concern ASCII spaces, tabs, quotes and backslashes, so they
// apply to the UTF-8 form of the line unchanged.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace brisk {

// The arguments of `commandLine`, the program's name first:
// - The program's name runs to the first space or tab; if it starts with a quote, to the next
//   quote, with no escapes (a path holds no quotes but may end in a backslash), and the next
//   argument may start right after that quote.
// - The other arguments are separated by spaces and tabs outside quotes. A quote toggles the
//   quoted part (which may hold spaces) and is dropped; two quotes in a row inside a quoted part
//   give one literal quote and end that part.
// - Backslashes are literal unless they come before a quote: then each pair gives one backslash,
//   and an odd one left over makes the quote literal.
std::vector<std::string> SplitCommandLine(std::string_view commandLine);

} // namespace brisk
