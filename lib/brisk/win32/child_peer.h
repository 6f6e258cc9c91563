// What every child control's peer does the same way on its window: it shows the core's place,
// visibility, enabled state and text.
#pragma once

#include "window_peer.h"

namespace brisk::win32 {

class ChildPeer : public WindowPeer {
  public:
    // Bounds relative to the parent's client area.
    void SetBounds(const TRect& bounds) override;
    void SetVisible(bool visible) override;
    void Invalidate() override;

  protected:
    using WindowPeer::WindowPeer;
    ~ChildPeer() = default;
};

// Makes a child window of a system class (EDIT, STATIC) with our font, showing `control` as it is:
// its place, visibility, enabled state and `text`, all in the one call that makes the window.
UniqueWindow CreateSystemChild(const wchar_t* className, DWORD style, DWORD exStyle, HWND parent,
                               HFONT font, const TControl& control, const std::string& text);

} // namespace brisk::win32
