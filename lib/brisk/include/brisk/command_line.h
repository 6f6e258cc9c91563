// Splitting a Windows command line into its arguments, by the rules of the C runtime the program
// links (msvcrt.dll) before main() receives argv. The newer runtime (ucrtbase.dll) splits two
// kinds of line differently; these follow msvcrt:
// - two quotes in a row inside a quoted part: msvcrt ends the part after the literal quote, so
//   `p a"b"" c d` gives p, ab", c, d (the newer runtime stays inside it: p, ab" c d);
// - a quoted program name: msvcrt ends it at the next quote, so `"a b"c d` gives a b, c, d (the
//   newer runtime reads on to the next blank: a bc, d).
// Wine's msvcrt.dll (8.0) splits both as the newer runtime does, and reads escapes in a quoted
// program name; the split here is the same on Windows and under Wine.
// The rules only concern ASCII spaces, tabs, quotes and backslashes, so they apply to the UTF-8
// form of the line unchanged.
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
