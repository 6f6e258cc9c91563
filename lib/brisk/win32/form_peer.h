// A form: a resizable top-level window of our class "BriskForm".
#pragma once

#include "window_peer.h"

namespace brisk {
class TForm;
}

namespace brisk::win32 {

class FormPeer final : public WindowPeer, private NativeWindow {
  public:
    static constexpr const wchar_t* ClassName = L"BriskForm";
    static constexpr DWORD Style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
    static constexpr DWORD ExStyle = WS_EX_CONTROLPARENT;

    // Made hidden, at the form's place and with its caption; the core shows it.
    FormPeer(TForm& form, HICON bigIcon, HICON smallIcon);
    ~FormPeer() override;

    HWND Handle() const override { return Window(); }

    // The outer window, in screen coordinates.
    void SetBounds(const TRect& bounds) override;
    void SetVisible(bool visible) override;
    void Invalidate() override;
    void Detach() override { DestroyNativeWindow(); }

    // The frame that every form's window has around its client area.
    static FrameInsets Frame();

  private:
    LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    void Show();
    RECT ScreenToWorkspace(RECT screen) const;
    void SetNormalPlacement(WINDOWPLACEMENT& placement);

    TForm& form_;
    // While only the normal placement changes, the window itself keeps its place and size.
    bool placementOnly_ = false;
};

} // namespace brisk::win32
