// Windows of another process, seen from outside: found by title, class and process, their texts
// read and set with WM_GETTEXT and WM_SETTEXT (GetWindowText gives only the creation text of
// another process's edit control), their places, and what their thread's focus and capture are;
// and changed from outside, as another program or a window manager changes them.
#pragma once

#include <string>
#include <string_view>
#include <vector>
#include <windows.h>

namespace remote {

std::wstring ClassOf(HWND window);
// The direct children, first to last.
std::vector<HWND> Children(HWND parent);

// The visible top-level windows titled `title`, of `process` unless it is 0, of `className`
// unless it is empty. The title is the one the system keeps: no message goes to a program that
// may still be starting.
std::vector<HWND> FindTopLevel(std::wstring_view title, DWORD process = 0,
                               std::wstring_view className = {});

// Sends a message and gives the answer; throws if the program does not answer in time (`what`
// names the message in the error).
DWORD_PTR Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam, const char* what);

// The text of a window of another process; throws if the program does not answer in time.
std::wstring ReadText(HWND window);
void SetText(HWND window, std::wstring_view text);
// The text as a whole number; throws if it is none.
long ReadNumber(HWND window);

RECT ScreenRect(HWND window);
// A child's rectangle relative to its form's client area.
RECT ClientRectIn(HWND form, HWND child);
// The form's client area on the screen.
RECT ClientScreenRect(HWND form);
POINT Center(const RECT& rect);

// The window with the keyboard focus, and the one holding the mouse capture, in `thread`; nullptr
// when there is none.
HWND FocusOf(DWORD thread);
HWND CaptureOf(DWORD thread);

// Hides or shows a window (ShowWindow), enables or disables it (EnableWindow), or moves and sizes
// it (SetWindowPos, to `place` in its parent's client coordinates); each returns once the
// program has handled the change.
void Show(HWND window, bool shown);
void Enable(HWND window, bool enabled);
void Place(HWND window, const RECT& place);

// Returns once the program's thread has answered a message sent to `window` (it is neither busy
// nor hung).
void Sync(HWND window);

} // namespace remote
