// What a window of our own class does for assistive technology: it answers WM_GETOBJECT for its
// client area with an IAccessible made from the control's description (the first request loads
// the system's accessibility libraries), announces the core's changes with NotifyWinEvent, runs
// default actions from its message loop, and cuts clients off when the window goes.
#pragma once

#include "accessibility_runtime.h"
#include "brisk/accessible.h"

#include <memory>
#include <optional>

namespace brisk {
class TControl;
}

namespace brisk::win32 {

class AccessibleObject;

class AccessibleServer {
  public:
    AccessibleServer(TControl& control, AccessibilityRuntime& runtime);
    ~AccessibleServer();
    AccessibleServer(const AccessibleServer&) = delete;
    AccessibleServer& operator=(const AccessibleServer&) = delete;

    // The window's answer to a message, when the message is this server's to answer:
    // WM_GETOBJECT for the client area, and the posted default action.
    std::optional<LRESULT> HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Announce(HWND window, AccessibleEvent event, AccessibleChild child) const;
    // Cuts every client off (their calls fail as disconnected from now on); a later request
    // gets a new object.
    void Disconnect();

  private:
    LRESULT AnswerGetObject(HWND window, WPARAM wParam);

    TControl& control_;
    AccessibilityRuntime& runtime_;
    // A COM object is freed by its last Release, never deleted.
    struct Releaser {
        void operator()(IUnknown* object) const { object->Release(); }
    };
    // Made on the first request and kept: clients that ask again get the same object.
    std::unique_ptr<AccessibleObject, Releaser> object_;
};

} // namespace brisk::win32
