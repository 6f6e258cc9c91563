// A message box of another process: its text and its buttons.
#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <utility>
#include <vector>
#include <windows.h>

namespace remote {

struct ShownMessageBox {
    HWND window = nullptr;
    std::wstring text;
    std::vector<std::pair<std::wstring, HWND>> buttons; // caption, button
};

// Waits until the one message box of `process` titled `title` is visible; throws after `timeout`
// or if there are two.
ShownMessageBox WaitForMessageBox(DWORD process, std::wstring_view title,
                                  std::chrono::milliseconds timeout);

} // namespace remote
