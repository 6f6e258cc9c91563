// A text field: a standard EDIT control, subclassed so that the core sees the arrow keys first
// (a tied spin control takes them).
#pragma once

#include "child_peer.h"

#include <optional>
#include <string>

namespace brisk {
class TEdit;
}

namespace brisk::win32 {

class EditPeer final : public ChildPeer {
  public:
    EditPeer(TEdit& edit, HWND parent, HFONT font);
    HWND Handle() const override { return window_.Get(); }
    void SetEnabled(bool enabled) override;
    void SetText(const std::string& utf8) override;
    std::string GetText() const override;

  private:
    static LRESULT CALLBACK SubclassProcedure(HWND window, UINT message, WPARAM wParam,
                                              LPARAM lParam, UINT_PTR id, DWORD_PTR data) noexcept;
    // True when the core took the key, which the field then must not see.
    bool OfferKey(WPARAM virtualKey);

    TEdit& edit_;
    // Declared in this order so that the hook is removed before the window is destroyed.
    UniqueWindow window_;
    WindowSubclass subclass_;
    // True while the core's own change is applied: its WM_ENABLE is no news to the core.
    bool applyingCoreChange_ = false;
    // The field's text as last read or written, while no message but a read has reached the
    // control since: its text changes only while it handles a message (typing, pasting, undo,
    // WM_SETTEXT from anywhere), so this spares the repeated reads of one step.
    mutable std::optional<std::string> knownText_;
};

} // namespace brisk::win32
