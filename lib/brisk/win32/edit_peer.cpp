#include "edit_peer.h"

#include "brisk/application.h"
#include "brisk/edit.h"

#include <optional>

namespace brisk::win32 {

namespace {

std::optional<Key> ArrowKey(WPARAM virtualKey) {
    switch (virtualKey) {
    case VK_LEFT: return Key::Left;
    case VK_UP: return Key::Up;
    case VK_RIGHT: return Key::Right;
    case VK_DOWN: return Key::Down;
    default: return std::nullopt;
    }
}

bool IsDown(int virtualKey) { return (::GetKeyState(virtualKey) & 0x8000) != 0; }

Modifiers HeldModifiers() {
    Modifiers held = Modifiers::None;
    if (IsDown(VK_SHIFT)) held = held | Modifiers::Shift;
    if (IsDown(VK_CONTROL)) held = held | Modifiers::Ctrl;
    if (IsDown(VK_MENU)) held = held | Modifiers::Alt;
    if (IsDown(VK_LWIN)) held = held | Modifiers::LeftWin;
    return held;
}

constexpr UINT_PTR SubclassId = 1;

} // namespace

EditPeer::EditPeer(TEdit& edit, HWND parent, HFONT font)
    : edit_(edit),
      window_(CreateSystemChild(L"EDIT", WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, parent,
                                font)),
      subclass_(window_.Get(), &EditPeer::SubclassProcedure, SubclassId,
                reinterpret_cast<DWORD_PTR>(this)) {}

bool EditPeer::OfferKey(WPARAM virtualKey) {
    const std::optional<Key> key = ArrowKey(virtualKey);
    if (!key) return false;
    bool taken = false;
    Deliver([&] { taken = edit_.KeyDown(*key, HeldModifiers()); });
    return taken;
}

LRESULT CALLBACK EditPeer::SubclassProcedure(HWND window, UINT message, WPARAM wParam,
                                             LPARAM lParam, UINT_PTR, DWORD_PTR data) noexcept {
    // A handler run by a taken key may free the field: it goes once the key is handled.
    EventScope event;
    auto* self = reinterpret_cast<EditPeer*>(data);
    // An arrow key makes no character, so a character never belongs to a taken key: one that
    // comes without a key-down of its own (typed on the numeric pad with Alt, sent by an input
    // method) is the field's like any other.
    if (message == WM_KEYDOWN && self->OfferKey(wParam)) return 0;
    return ::DefSubclassProc(window, message, wParam, lParam);
}

} // namespace brisk::win32
