// The window of a program in another process, seen from outside: found by its process and title,
// its controls by their window classes, its texts read with WM_GETTEXT (GetWindowText gives only
// the creation text of another process's edit control).
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <windows.h>

namespace remote {

// The visible top-level window of `process` titled `title`, if there is one now.
std::optional<HWND> FindVisibleWindow(DWORD process, std::wstring_view title);

// A window holding a spin control, a text field (class Edit) and a caption (class Static); the
// spin control is the child of any other class.
struct SpinWindow {
    HWND form = nullptr;
    HWND spin = nullptr;
    HWND edit = nullptr;
    HWND label = nullptr;
    DWORD thread = 0;
};

// Waits for the visible window and its three controls; throws after `timeout`.
SpinWindow WaitForSpinWindow(DWORD process, std::wstring_view title,
                             std::chrono::milliseconds timeout);

// The text of a window of another process; throws if the program does not answer in time.
std::wstring ReadText(HWND window);
// The same as a whole number; throws if it is none.
long ReadNumber(HWND window);

// The window holding the mouse capture in `thread`, or nullptr.
HWND CaptureOf(DWORD thread);

RECT ScreenRect(HWND window);

// Where to press the spin control's buttons: the upper half steps up, the lower half down. Two
// points on each button, `apart` pixels from each other, so that a press at one point and the
// next at the other never make a double click.
struct SpinPoints {
    POINT up[2];
    POINT down[2];
};
SpinPoints SpinButtonPoints(HWND spin, LONG apart);

// Returns once the program's thread has answered a message sent to `window`.
void Sync(HWND window);

std::string Narrow(std::wstring_view text);

} // namespace remote
