// A text field: a standard EDIT control, subclassed so that the core sees the arrow keys first
// (a tied spin control takes them).
#pragma once

#include "child_peer.h"

namespace brisk {
class TEdit;
}

namespace brisk::win32 {

class EditPeer final : public ChildPeer {
  public:
    EditPeer(TEdit& edit, HWND parent, HFONT font);
    HWND Handle() const override { return window_.Get(); }

  private:
    static LRESULT CALLBACK SubclassProcedure(HWND window, UINT message, WPARAM wParam,
                                              LPARAM lParam, UINT_PTR id, DWORD_PTR data) noexcept;
    // True when the core took the key, which the field then must not see.
    bool OfferKey(WPARAM virtualKey);

    TEdit& edit_;
    // Declared in this order so that the hook is removed before the window is destroyed.
    UniqueWindow window_;
    WindowSubclass subclass_;
};

} // namespace brisk::win32
