// Drives a running program with real input and reads its controls back, for end-to-end tests.
//
//   automation.exe < script        one command a line
//   automation.exe "cmd args" ...  the same, one command an argument (ASCII only: use \uXXXX)
//
// Controls: form, updown, edit, label. Points: up and down (the spin control's arrow buttons
// where it is now), a control's name (its centre), away (off the window), close-box and
// sizing-corner (of the window's frame), or "x,y" in the form's client coordinates. Buttons:
// left (the default), right, middle, side1, side2.
//
//   wait-window TITLE [MS]       wait for the one program window with this title, in front
//   text CONTROL                 its text            rect CONTROL     its place
//   focus                        which control has the keyboard focus
//   thousands                    the user locale's thousands separator
//   pixels CONTROL               its client area as the screen shows it, and the system colours
//   move POINT                   press [POINT [BUTTON]]   release [POINT [BUTTON]]
//   click POINT [BUTTON]         dblclick POINT      resize DX DY
//   pointer                      where the system says the pointer is, once it has rested,
//                                and whether that is where this tool last put it
//   capture                      which window of the program holds the mouse capture
//   take-capture                 a window of this tool takes the mouse capture
//   key KEY [MODIFIER...]        key-repeat KEY N    type TEXT
//   post-char CONTROL TEXT       WM_CHAR posted to a control, no key going down
//   sample MS                    the field's text changes, timed from the last press
//   wait-text CONTROL TEXT [MS]  settle [MS]         close            wait-gone [MS]
//   wait-dialog TITLE [MS]       dialog-click BUTTON
//
// Changes that another program makes, each sent to the program and handled when it returns:
//
//   state CONTROL                whether it is visible and enabled, and its place
//   hide CONTROL   show CONTROL  disable CONTROL   enable CONTROL
//   place CONTROL LEFT TOP WIDTH HEIGHT            moved and sized, in the form's coordinates
//   select CONTROL FROM TO       a text field's selection (TO -1: to the end)
//   replace-selection CONTROL TEXT                 the selection replaced, as an edit to undo
//   clipboard TEXT               the clipboard's text    paste CONTROL    undo CONTROL
//
// Each command prints one JSON line. A command that cannot run prints {"error": ...} and ends
// the script with exit code 2; checks are left to the caller, which sees every result.
#include "commands.h"

#include <cstdio>
#include <iostream>
#include <stdexcept>
#include <string>

namespace {

// One line a result, written at once: the caller reads the results as they come.
void Print(const automation::Json& result) {
    std::printf("%s\n",
                result.dump(-1, ' ', false, automation::Json::error_handler_t::replace).c_str());
    std::fflush(stdout);
}

} // namespace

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
            if (!words.empty()) Print(session.Run(words));
        } catch (const std::exception& error) {
            Print({{"line", number}, {"command", line}, {"error", error.what()}});
            return 2;
        }
    }
    return 0;
}
