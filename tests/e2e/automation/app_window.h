// Finding the program's window and its controls from another process, and reading them back.
#pragma once

#include <string>
#include <string_view>
#include <vector>
#include <windows.h>

namespace automation {

struct AppWindow {
    HWND form = nullptr;
    HWND updown = nullptr;
    HWND edit = nullptr;
    HWND label = nullptr;
    DWORD thread = 0;
    DWORD process = 0;
};

// Waits until exactly one visible top-level window of the form class with `title` exists and
// has its three controls. More than one such window is an error: a test would not know which
// instance it drives.
AppWindow WaitForForm(std::wstring_view title, DWORD timeoutMs);

// The controls by the names the scripts use: form, updown, edit, label.
HWND Control(const AppWindow& app, std::string_view name);

// A window's rectangle on the screen.
RECT ScreenRect(HWND window);
// A child's rectangle relative to the form's client area.
RECT ClientRectIn(HWND form, HWND child);

// Text of a window in another process (WM_GETTEXT; GetWindowText would only give the creation
// text of another process's edit control).
std::wstring ReadText(HWND window);

// The window that has the keyboard focus in the program's thread, or nullptr.
HWND FocusOf(const AppWindow& app);

// A message box of the program's process with `title`, once visible.
struct Dialog {
    HWND window = nullptr;
    std::wstring text;
    std::vector<std::pair<std::wstring, HWND>> buttons;
};
Dialog WaitForDialog(const AppWindow& app, std::wstring_view title, DWORD timeoutMs);

// Returns once the program's thread has answered a message (it is not busy or hung).
void Sync(HWND window);

std::wstring ClassOf(HWND window);
std::string ToNarrow(std::wstring_view ascii);

} // namespace automation
