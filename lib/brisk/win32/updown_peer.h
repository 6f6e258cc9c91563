// The spin control: a window of our class "BriskUpDown" that paints the core's two buttons and
// hands the mouse to the core, with the visual style of push buttons where the window has one. It
// never takes the keyboard focus.
#pragma once

#include "accessible_server.h"
#include "child_peer.h"

namespace brisk {
class TUpDown;
}

namespace brisk::win32 {

class UpDownPeer final : public ChildPeer, private NativeWindow {
  public:
    static constexpr const wchar_t* ClassName = L"BriskUpDown";

    UpDownPeer(TUpDown& upDown, HWND parent, AccessibilityRuntime& accessibility);
    ~UpDownPeer() override;
    HWND Handle() const override { return Window(); }

    void CaptureMouse() override;
    void ReleaseMouse() override;
    void Announce(AccessibleEvent event, AccessibleChild child) override;
    // Clients of the accessible object are cut off and the window goes now.
    void Detach() override;

  private:
    LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    void OpenTheme();
    void Paint();
    void MouseDown(LPARAM lParam, bool doubleClick);
    void MouseUp(TMouseButton button, LPARAM lParam);
    void MouseMove(LPARAM lParam);
    void MouseLeave();

    TUpDown& upDown_;
    UniqueTheme theme_;
    // Whether the system was asked to tell of the pointer's leave (once per entry: its
    // WM_MOUSELEAVE ends the request).
    bool leaveRequested_ = false;
    // Disconnects its clients when the peer goes, after the window.
    AccessibleServer accessible_;
};

} // namespace brisk::win32
