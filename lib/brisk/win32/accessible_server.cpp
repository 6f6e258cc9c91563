// WM_GETOBJECT answered with the control's IAccessible, and the core's announcements passed to
// NotifyWinEvent.
#include "accessible_server.h"

#include "accessible_object.h"
#include "brisk/control.h"

namespace brisk::win32 {

namespace {

DWORD WinEventOf(AccessibleEvent event) {
    switch (event) {
    case AccessibleEvent::NameChanged:
        return EVENT_OBJECT_NAMECHANGE;
    case AccessibleEvent::ValueChanged:
        return EVENT_OBJECT_VALUECHANGE;
    case AccessibleEvent::StateChanged:
        return EVENT_OBJECT_STATECHANGE;
    case AccessibleEvent::LocationChanged:
        return EVENT_OBJECT_LOCATIONCHANGE;
    case AccessibleEvent::DescriptionChanged:
        return EVENT_OBJECT_DESCRIPTIONCHANGE;
    }
    return EVENT_OBJECT_STATECHANGE;
}

} // namespace

AccessibleServer::AccessibleServer(TControl& control, AccessibilityRuntime& runtime)
    : control_(control), runtime_(runtime) {}

AccessibleServer::~AccessibleServer() {
    Disconnect();
}

void AccessibleServer::Disconnect() {
    if (!object_) return;
    object_->Disconnect();
    // Remote clients' proxies fail from now on, and COM releases what it held for them; a client
    // in this process that still holds the object keeps only a disconnected shell.
    runtime_.Disconnect(object_.get());
    object_.reset();
}

std::optional<LRESULT> AccessibleServer::HandleMessage(HWND window, UINT message, WPARAM wParam,
                                                       LPARAM lParam) {
    if (message == WM_GETOBJECT && static_cast<LONG>(lParam) == OBJID_CLIENT)
        return AnswerGetObject(window, wParam);
    if (message == AccessibleObject::DefaultActionMessage) {
        control_.DoAccessibleDefaultAction(static_cast<AccessibleChild>(wParam));
        return 0;
    }
    return std::nullopt;
}

LRESULT AccessibleServer::AnswerGetObject(HWND window, WPARAM wParam) {
    // Without the libraries the system's own default object stands in.
    if (!runtime_.Ready()) return ::DefWindowProcW(window, WM_GETOBJECT, wParam, OBJID_CLIENT);
    // Born with one reference, which object_ holds; COM takes its own for each client.
    if (!object_) object_.reset(new AccessibleObject(control_, window, runtime_));
    return runtime_.ResultFromObject(__uuidof(IAccessible), wParam, object_.get());
}

void AccessibleServer::Announce(HWND window, AccessibleEvent event, AccessibleChild child) const {
    ::NotifyWinEvent(WinEventOf(event), window, OBJID_CLIENT, child);
}

} // namespace brisk::win32
