// What every child control's peer does the same way on its window: it shows the core's place,
// visibility, enabled state and text, and tells the control what someone else changed there.
#pragma once

#include "brisk/window_system.h"
#include "flag_scope.h"
#include "native_window.h"

namespace brisk::win32 {

class ChildPeer : public ControlPeer, public NativeHandle {
  public:
    // Bounds relative to the parent's client area.
    void SetBounds(const TRect& bounds) override;
    void SetVisible(bool visible) override;
    void SetEnabled(bool enabled) override;
    void SetText(const std::string& utf8) override;
    void Invalidate() override;

  protected:
    explicit ChildPeer(TControl& control) : control_(control) {}
    ~ChildPeer() = default;

    // What the window's messages say someone other than the core changed; each goes to the
    // control's entry point for that kind of change. The core's own changes are not echoed back.
    void WindowPosChanged(HWND window, const WINDOWPOS& position);
    void EnableChanged(bool enabled);
    void TextChanged(const std::string& utf8);
    // True while the core's own change is applied to the window.
    bool ApplyingCoreChange() const { return applyingCoreChange_; }
    // Applies the core's change: what the window says about it meanwhile is no news.
    template <class F> void ApplyCoreChange(F&& change) {
        FlagScope applying(applyingCoreChange_);
        change();
    }

    TControl& control_;

  private:
    bool applyingCoreChange_ = false;
};

// Makes a child window of a system class (EDIT, STATIC) with our font, showing `control` as it is:
// its place, visibility, enabled state and `text`, all in the one call that makes the window.
UniqueWindow CreateSystemChild(const wchar_t* className, DWORD style, DWORD exStyle, HWND parent,
                               HFONT font, const TControl& control, const std::string& text);

} // namespace brisk::win32
