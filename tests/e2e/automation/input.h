// Real input, as a user's mouse and keyboard make it: everything goes through SendInput.
#pragma once

#include <string_view>
#include <vector>
#include <windows.h>

namespace automation {

// Moves the pointer to a screen point; returns where the system put it.
POINT MoveTo(POINT screen);
void LeftButton(bool down);
// Two full clicks at the pointer in one batch, well within the double-click time.
void DoubleClick();

// A key press and release with modifier keys (virtual-key codes) held around it.
void Key(WORD key, const std::vector<WORD>& modifiers);
void KeyDown(WORD key);
void KeyUp(WORD key);

// Text as the keyboard's character input, one character at a time.
void Type(std::wstring_view text);

} // namespace automation
