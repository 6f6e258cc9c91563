#include "edit_peer.h"

#include "brisk/edit.h"
#include "held_modifiers.h"
#include "peer_maker.h"
#include "utf16.h"

#include <utility>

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

const PeerMaker Maker{TEdit::StoredClass, &MakeWithFont<TEdit, EditPeer>};

} // namespace

EditPeer::EditPeer(TEdit& edit, HWND parent, HFONT font)
    : SystemChildPeer(edit,
                      CreateSystemChild(L"EDIT", WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE,
                                        parent, font, edit, edit.Text()),
                      SetTextNews::Ignored),
      edit_(edit) {}

std::optional<LRESULT> EditPeer::BeforeDefault(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SETTEXT) {
        // Texts set while the field tells of this one (the core replacing what it cannot hold)
        // are handled inside it, each with its own text.
        const wchar_t* outer =
            std::exchange(textBeingSet_, lParam ? reinterpret_cast<const wchar_t*>(lParam) : L"");
        const LRESULT answer = MessageInHand::Default(
            [&] { return ::DefSubclassProc(Handle(), message, wParam, lParam); });
        textBeingSet_ = outer;
        return answer;
    }
    // An arrow key makes no character, so a character never belongs to a taken key: one that
    // comes without a key-down of its own (typed on the numeric pad with Alt, sent by an input
    // method) is the field's like any other.
    if (message != WM_KEYDOWN) return std::nullopt;
    const std::optional<Key> key = ArrowKey(wParam);
    if (key && edit_.KeyDown(*key, HeldModifiers())) return 0;
    return std::nullopt;
}

void EditPeer::SelectAllText() {
    ::SendMessageW(Handle(), EM_SETSEL, 0, -1);
}

void EditPeer::WindowNotifiedParent(WORD code) {
    // EN_CHANGE follows every change of the text, whoever made it: typing, deleting, pasting,
    // cutting, undoing, an input method, WM_SETTEXT from another program.
    if (code != EN_CHANGE) return;
    ReportText(textBeingSet_ ? Narrow(textBeingSet_) : WindowText(Handle()));
}

} // namespace brisk::win32
