// A child control shown by a window of a system class (an EDIT, a STATIC), which our subclass hook
// watches: what another program, the system or a person changes there reaches the control.
#pragma once

#include "child_peer.h"
#include "tab_key.h"

#include <optional>

namespace brisk::win32 {

class SystemChildPeer : public ChildPeer {
  public:
    HWND Handle() const override { return window_.Get(); }
    // The window goes now, its hook first, so that nothing of its end reaches the control.
    void Detach() override;

    // The window told its parent of a change of its own (WM_COMMAND's notification code); the
    // parent's peer hands it back (ReflectedNotification).
    virtual void WindowNotifiedParent(WORD) {}

  protected:
    SystemChildPeer(TControl& control, UniqueWindow window);
    ~SystemChildPeer();

    // A message for the derived class before the window's own procedure sees it; an answer ends
    // it there.
    virtual std::optional<LRESULT> BeforeDefault(UINT, WPARAM, LPARAM) { return std::nullopt; }

  private:
    static LRESULT CALLBACK SubclassProcedure(HWND window, UINT message, WPARAM wParam,
                                              LPARAM lParam, UINT_PTR id, DWORD_PTR data) noexcept;
    LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void RemoveHook() noexcept;

    UniqueWindow window_;
    bool hooked_ = false;
    TabKey tabKey_;
};

} // namespace brisk::win32
