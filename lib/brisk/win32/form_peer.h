// A form: a resizable top-level window of our class "BriskForm".
#pragma once

#include "native_window.h"

#include "brisk/backend.h"

namespace brisk {
class TForm;
}

namespace brisk::win32 {

class FormWindow final : public FormPeer, public NativeHandle, private NativeWindow {
  public:
    static constexpr const wchar_t* ClassName = L"BriskForm";
    static constexpr DWORD Style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
    static constexpr DWORD ExStyle = WS_EX_CONTROLPARENT;

    FormWindow(TForm& form, HICON bigIcon, HICON smallIcon);
    ~FormWindow() override;

    HWND Handle() const override { return Window(); }

    // The outer window, in screen coordinates.
    void SetBounds(const TRect& bounds) override;
    void SetVisible(bool visible) override;
    void SetEnabled(bool enabled) override;
    void SetText(const std::string& utf8) override;
    std::string GetText() const override;
    void Invalidate() override;
    TPoint ClientOrigin() const override;
    FrameInsets Frame() const override;

  private:
    LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    void ReportBounds();
    void RememberFocus();
    void RestoreFocus();
    void CancelModes();

    TForm& form_;
    // True while the core's own change is being applied: the resulting WM_MOVE/WM_SIZE are not
    // the user's and must not go back to the core.
    bool applyingCoreChange_ = false;
    // The child that had the focus when the form was last deactivated.
    HWND lastFocus_ = nullptr;
};

} // namespace brisk::win32
