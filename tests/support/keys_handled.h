// Real keys pressed at the keyboard of this thread's own windows: sent through the system's queue
// to the window that has the focus, and handled by this thread's message loop before the call
// returns.
#pragma once

#include <windows.h>
// After windows.h:
#include <vector>

namespace support {

// Once the thread's window with the focus is in the foreground, presses and releases `key` with
// `modifiers` held around it (virtual-key codes), then handles this thread's messages until the
// last key has come up. Throws std::runtime_error if no window of the thread has the focus, or if
// its window or the keys have not come within ten seconds each.
void PressKeyHandled(WORD key, const std::vector<WORD>& modifiers = {});

} // namespace support
