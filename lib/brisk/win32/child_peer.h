// What every child control's peer does the same way on its window: place, show, enable, text.
#pragma once

#include "native_window.h"

#include "brisk/backend.h"

namespace brisk::win32 {

class ChildPeer : public ControlPeer, public NativeHandle {
  public:
    // Bounds relative to the parent's client area.
    void SetBounds(const TRect& bounds) override;
    void SetVisible(bool visible) override;
    void SetEnabled(bool enabled) override;
    void SetText(const std::string& utf8) override;
    std::string GetText() const override;
    void Invalidate() override;
};

// Makes a child window of a system class (EDIT, STATIC) with our font, showing `control` as it is:
// its place, visibility, enabled state and `text`, all in the one call that makes the window.
UniqueWindow CreateSystemChild(const wchar_t* className, DWORD style, DWORD exStyle, HWND parent,
                               HFONT font, const TControl& control, const std::string& text);

} // namespace brisk::win32
