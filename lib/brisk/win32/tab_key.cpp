#include "tab_key.h"

#include "brisk/control.h"
#include "held_modifiers.h"

#include <utility>

namespace brisk::win32 {

std::optional<LRESULT> TabKey::BeforeDefault(TControl& control, UINT message, WPARAM wParam) {
    if (message == WM_CHAR && wParam == L'\t' && std::exchange(characterDue_, false)) return 0;
    if (message != WM_KEYDOWN) return std::nullopt;
    // A character comes right after its key; any later key ends the wait for one.
    characterDue_ = false;
    auto* target = dynamic_cast<TWinControl*>(&control);
    if (wParam != VK_TAB || !target) return std::nullopt;
    // Taken even when moving the focus fails: the guard keeps the message from the window then.
    characterDue_ = true;
    if (target->KeyDown(Key::Tab, HeldModifiers())) return 0;
    characterDue_ = false;
    return std::nullopt;
}

} // namespace brisk::win32
