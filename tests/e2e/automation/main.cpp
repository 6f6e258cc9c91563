// Drives a running program with real input and reads its controls back, for end-to-end tests.
//
//   automation.exe < script      one command a line (see commands.cpp for the list)
//   automation.exe "cmd args" ...  the same, one command an argument
//
// Each command prints one JSON line. A command that cannot run prints {"error": ...} and ends
// the script with exit code 2; checks are left to the caller, which sees every result.
#include "commands.h"
#include "json_out.h"

#include <cstdio>
#include <iostream>
#include <stdexcept>
#include <string>

int main(int argc, char** argv) {
    automation::Session session;
    std::vector<std::string> lines(argv + 1, argv + argc);
    if (lines.empty())
        for (std::string line; std::getline(std::cin, line);)
            lines.push_back(line);
    int number = 0;
    for (const std::string& line : lines) {
        ++number;
        try {
            const automation::Words words = automation::SplitLine(line);
            if (!words.empty()) session.Run(words);
        } catch (const std::exception& error) {
            automation::Line()
                .Num("line", number)
                .Str("command", line)
                .Str("error", error.what())
                .Print();
            return 2;
        }
    }
    return 0;
}
