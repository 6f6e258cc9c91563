#include "edit_peer.h"

#include "brisk/application.h"
#include "brisk/edit.h"
#include "flag_scope.h"
#include "utf16.h"

#include <algorithm>

namespace brisk::win32 {

namespace {

std::optional<Key> ArrowKey(WPARAM virtualKey) {
    switch (virtualKey) {
    case VK_LEFT:
        return Key::Left;
    case VK_UP:
        return Key::Up;
    case VK_RIGHT:
        return Key::Right;
    case VK_DOWN:
        return Key::Down;
    default:
        return std::nullopt;
    }
}

bool IsDown(int virtualKey) {
    return (::GetKeyState(virtualKey) & 0x8000) != 0;
}

Modifiers HeldModifiers() {
    Modifiers held = Modifiers::None;
    if (IsDown(VK_SHIFT)) held = held | Modifiers::Shift;
    if (IsDown(VK_CONTROL)) held = held | Modifiers::Ctrl;
    if (IsDown(VK_MENU)) held = held | Modifiers::Alt;
    if (IsDown(VK_LWIN)) held = held | Modifiers::LeftWin;
    return held;
}

constexpr UINT_PTR SubclassId = 1;

bool IsTextRead(UINT message) {
    return message == WM_GETTEXT || message == WM_GETTEXTLENGTH;
}

// A single-line field keeps a text without control characters exactly as written.
bool KeptAsWritten(std::wstring_view text) {
    return std::none_of(text.begin(), text.end(), [](wchar_t c) { return c < L' '; });
}

} // namespace

EditPeer::EditPeer(TEdit& edit, HWND parent, HFONT font)
    : edit_(edit), window_(CreateSystemChild(L"EDIT", WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE,
                                             parent, font, edit, edit.Text())),
      subclass_(window_.Get(), &EditPeer::SubclassProcedure, SubclassId,
                reinterpret_cast<DWORD_PTR>(this)) {}

void EditPeer::SetEnabled(bool enabled) {
    FlagScope applying(applyingCoreChange_);
    ChildPeer::SetEnabled(enabled);
}

void EditPeer::SetText(const std::string& utf8) {
    const std::wstring text = Widen(utf8);
    const bool written = ::SetWindowTextW(Handle(), text.c_str()) != FALSE;
    // The control handled WM_SETTEXT, which dropped the known text; it now holds what was written.
    if (written && KeptAsWritten(text)) knownText_ = Narrow(text);
}

std::string EditPeer::GetText() const {
    if (!knownText_) knownText_ = WindowText(Handle());
    return *knownText_;
}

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
    const bool read = IsTextRead(message);
    if (!read) self->knownText_.reset();
    // An arrow key makes no character, so a character never belongs to a taken key: one that
    // comes without a key-down of its own (typed on the numeric pad with Alt, sent by an input
    // method) is the field's like any other.
    if (message == WM_KEYDOWN && self->OfferKey(wParam)) return 0;
    if (message == WM_ENABLE && !self->applyingCoreChange_) {
        // Enabled or disabled by the system or another program: the core follows (and with it a
        // tied spin control).
        const bool enabled = wParam != FALSE;
        Deliver([&] { self->edit_.SetEnabled(enabled); });
    }
    const LRESULT result = ::DefSubclassProc(window, message, wParam, lParam);
    // Whatever the control did with the message (and told its parent meanwhile) is done now.
    if (!read) self->knownText_.reset();
    return result;
}

} // namespace brisk::win32
