// What every peer of this back end does with its window: it applies the core's changes without
// hearing them back, and tells the control what someone else changed there (a person, another
// program, the system).
#pragma once

#include "brisk/window_system.h"
#include "flag_scope.h"
#include "native_window.h"

namespace brisk::win32 {

class WindowPeer : public ControlPeer, public NativeHandle {
  public:
    void SetEnabled(bool enabled) override;
    void SetText(const std::string& utf8) override;

  protected:
    // How the window tells of a new text: not at all (it has none), with WM_SETTEXT, or (a field,
    // whose text a person changes in many ways) with a notification to its parent, which the
    // derived peer handles.
    enum class TextNews { None, SetText, Notification };
    WindowPeer(TControl& control, TextNews textNews) : control_(control), textNews_(textNews) {}
    ~WindowPeer() = default;

    // Applies the core's change: what the window says about it meanwhile is no news.
    template <class F> void ApplyCoreChange(F&& change) {
        FlagScope applying(applyingCoreChange_);
        change();
    }
    bool ApplyingCoreChange() const { return applyingCoreChange_; }

    // Once the window has handled `message` (`result` is its answer), tells the control what the
    // message changed, unless the core made the change: a new place or size, shown or hidden,
    // enabled or disabled, a new text. Each goes to the control's entry point for its kind.
    void AfterDefault(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT result);
    // A new text that the window told of otherwise.
    void TextChanged(const std::string& utf8);

    TControl& control_;

  private:
    void WindowPosChanged(HWND window, const WINDOWPOS& position);

    TextNews textNews_;
    bool applyingCoreChange_ = false;
};

} // namespace brisk::win32
