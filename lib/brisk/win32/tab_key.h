// Tab and Shift+Tab in a window of ours that has the keyboard focus go to the core, which moves
// the focus on through the form. The window sees neither a key the core took nor the tab
// character that key makes (a field would beep at it).
#pragma once

#include "win32_api.h"

#include <optional>

namespace brisk {
class TControl;
}

namespace brisk::win32 {

class TabKey {
  public:
    // The answer to a message of a Tab the core takes: its key going down, or its character.
    std::optional<LRESULT> BeforeDefault(TControl& control, UINT message, WPARAM wParam);

  private:
    // The core took a Tab going down here: the character the message loop made of it, already
    // posted to this window, follows.
    bool characterDue_ = false;
};

} // namespace brisk::win32
