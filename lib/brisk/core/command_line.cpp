// A Windows command line split into its arguments as the C runtime does it.
#include "brisk/command_line.h"

namespace brisk {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// The program's name: no escapes. A quoted name ends at its closing quote, and the next argument
// may start right after it.
std::string TakeProgramName(std::string_view& rest) {
    std::size_t end = 0;
    std::string name;
    if (!rest.empty() && rest.front() == '"') {
        const std::size_t close = rest.find('"', 1);
        name = rest.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1);
        end = close == std::string_view::npos ? rest.size() : close + 1;
    } else {
        while (end < rest.size() && !IsBlank(rest[end]))
            ++end;
        name = rest.substr(0, end);
    }
    rest.remove_prefix(end);
    return name;
}

} // namespace

std::vector<std::string> SplitCommandLine(std::string_view commandLine) {
    std::vector<std::string> arguments;
    std::string_view rest = commandLine;
    arguments.push_back(TakeProgramName(rest));

    std::string current;
    bool inArgument = false; // an empty quoted pair ("") is still an argument
    bool quoted = false;
    std::size_t i = 0;
    while (i < rest.size()) {
        const char c = rest[i];
        if (IsBlank(c) && !quoted) {
            if (inArgument) arguments.push_back(std::move(current));
            current.clear();
            inArgument = false;
            ++i;
            continue;
        }
        inArgument = true;
        if (c == '\\') {
            std::size_t count = 0;
            while (i < rest.size() && rest[i] == '\\') {
                ++count;
                ++i;
            }
            if (i < rest.size() && rest[i] == '"') {
                current.append(count / 2, '\\');
                if (count % 2 == 1) {
                    current += '"';
                    ++i;
                }
                // An even count leaves the quote to be read as a delimiter below.
            } else {
                current.append(count, '\\');
            }
            continue;
        }
        if (c == '"') {
            if (quoted && i + 1 < rest.size() && rest[i + 1] == '"') {
                current += '"';
                quoted = false;
                i += 2;
            } else {
                quoted = !quoted;
                ++i;
            }
            continue;
        }
        current += c;
        ++i;
    }
    if (inArgument) arguments.push_back(std::move(current));
    return arguments;
}

} // namespace brisk
