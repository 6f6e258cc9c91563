// The subclass hook on a system class's window, which hands its messages to the control's peer.
#include "system_child_peer.h"

#include "system_error.h"

namespace brisk::win32 {

namespace {
constexpr UINT_PTR SubclassId = 1;
} // namespace

SystemChildPeer::SystemChildPeer(TControl& control, UniqueWindow window)
    : ChildPeer(control), window_(std::move(window)) {
    // Without the hook the control would never hear what changes on screen: no window at all.
    if (!::SetWindowSubclass(window_.Get(), &SystemChildPeer::SubclassProcedure, SubclassId,
                             reinterpret_cast<DWORD_PTR>(this)))
        ThrowLastError("SetWindowSubclass");
    hooked_ = true;
}

SystemChildPeer::~SystemChildPeer() {
    Detach();
}

void SystemChildPeer::Detach() {
    RemoveHook();
    window_.Reset();
}

void SystemChildPeer::RemoveHook() noexcept {
    if (!std::exchange(hooked_, false)) return;
    ::RemoveWindowSubclass(window_.Get(), &SystemChildPeer::SubclassProcedure, SubclassId);
}

LRESULT CALLBACK SystemChildPeer::SubclassProcedure(HWND window, UINT message, WPARAM wParam,
                                                    LPARAM lParam, UINT_PTR,
                                                    DWORD_PTR data) noexcept {
    auto* self = reinterpret_cast<SystemChildPeer*>(data);
    MessageInHand inHand;
    // A failure after the window had its say answers with the window's answer; one before it (a
    // key taken from the field) keeps the message from the window: it counts as handled.
    return Deliver([&] { return self->HandleMessage(window, message, wParam, lParam); },
                   [&] { return inHand.AnswerOr([] { return LRESULT{0}; }); });
}

LRESULT SystemChildPeer::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Ours alone: the system's window never sees it.
    if (message == ReflectedNotification) {
        WindowNotifiedParent(HIWORD(wParam));
        return 0;
    }
    if (auto answer = tabKey_.BeforeDefault(control_, message, wParam)) return *answer;
    if (auto answer = BeforeDefault(message, wParam, lParam)) return *answer;
    // The window changes first; the control hears what it now shows.
    const LRESULT result =
        MessageInHand::Default([&] { return ::DefSubclassProc(window, message, wParam, lParam); });
    AfterDefault(window, message, wParam, lParam, result);
    return result;
}

} // namespace brisk::win32
