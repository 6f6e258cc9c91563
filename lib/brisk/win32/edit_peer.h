// A text field: a standard EDIT control. The core sees the arrow keys first (a tied spin control
// takes them), and hears of every change a person makes to the text through the field's change
// notification.
#pragma once

#include "system_child_peer.h"

namespace brisk {
class TEdit;
}

namespace brisk::win32 {

class EditPeer final : public SystemChildPeer {
  public:
    EditPeer(TEdit& edit, HWND parent, HFONT font);
    void WindowNotifiedParent(WORD code) override;
    void SelectAllText() override;

  private:
    std::optional<LRESULT> BeforeDefault(UINT message, WPARAM wParam, LPARAM lParam) override;

    TEdit& edit_;
    // The text of the WM_SETTEXT the field is handling, if any: the field tells of it with
    // EN_CHANGE meanwhile, and this is the text it then shows, so nothing is read back.
    const wchar_t* textBeingSet_ = nullptr;
};

} // namespace brisk::win32
