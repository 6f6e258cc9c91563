/*
 * Gathers the held modifier keys into one set of flags, None if none is down.
 */
#include "held_modifiers.h"

#include "win32_api.h"

namespace brisk::win32 {

namespace {
bool IsDown(int virtualKey) {
    // The high bit means down; the low bit, a toggle state, is masked off.
    return (::GetKeyState(virtualKey) & 0x8000) != 0;
}
} // namespace

Modifiers HeldModifiers() {
    Modifiers held = Modifiers::None;
    if (IsDown(VK_SHIFT)) held = held | Modifiers::Shift;
    if (IsDown(VK_CONTROL)) held = held | Modifiers::Ctrl;
    if (IsDown(VK_MENU)) held = held | Modifiers::Alt;
    if (IsDown(VK_LWIN)) held = held | Modifiers::LeftWin;
    return held;
}

} // namespace brisk::win32
