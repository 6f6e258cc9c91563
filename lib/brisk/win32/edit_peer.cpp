// The text field's EDIT window: arrow keys offered to the core first, and every change of its text
// reported.
#include "edit_peer.h"

#include "brisk/edit.h"
#include "held_modifiers.h"
#include "peer_maker.h"
#include "utf16.h"

#include <algorithm>
#include <string_view>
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

bool IsHighSurrogate(wchar_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(wchar_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Where a place between two UTF-16 units of `before` lies in `after`, which differs from it in
// one stretch: before that stretch it stays, after it it moves with the text that follows, and
// inside it it stays as far as the new stretch reaches (a replacement character for a lone
// surrogate is one unit too, so there every place carries over).
WPARAM PlaceAfterChange(DWORD place, std::wstring_view before, std::wstring_view after) {
    const std::size_t shorter = std::min(before.size(), after.size());
    std::size_t head = 0;
    while (head < shorter && before[head] == after[head])
        ++head;
    std::size_t tail = 0;
    while (tail < shorter - head &&
           before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    const std::size_t at = std::min<std::size_t>(place, before.size());
    if (at <= head) return at;
    if (at >= before.size() - tail) return at - before.size() + after.size();
    return std::min(at, after.size() - tail);
}

const PeerMaker Maker{TEdit::StoredClass, &MakeWithFont<TEdit, EditPeer>};

} // namespace

EditPeer::EditPeer(TEdit& edit, HWND parent, HFONT font)
    : SystemChildPeer(edit, CreateSystemChild(L"EDIT", WS_TABSTOP | ES_AUTOHSCROLL,
                                              WS_EX_CLIENTEDGE, parent, font, edit, edit.Text())),
      edit_(edit) {}

std::optional<LRESULT> EditPeer::BeforeDefault(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SETTEXT: {
        // The field tells of its new text by EN_CHANGE to its parent (WindowNotifiedParent), never
        // by WM_SETTEXT's own report: the message is handled here to its end. Texts set while the
        // field tells of this one (the core replacing what it cannot hold)
        // are handled inside it, each with its own text.
        const wchar_t* outer =
            std::exchange(textBeingSet_, lParam ? reinterpret_cast<const wchar_t*>(lParam) : L"");
        const LRESULT answer = MessageInHand::Default(
            [&] { return ::DefSubclassProc(Handle(), message, wParam, lParam); });
        textBeingSet_ = outer;
        return answer;
    }
    case WM_CHAR:
        return Character(static_cast<wchar_t>(wParam), lParam);
    case WM_UNICHAR:
        return CodePoint(wParam, lParam);
    case WM_KILLFOCUS:
        PassHeldHalf();
        return std::nullopt;
    case WM_SYSKEYDOWN:
    case WM_KEYDOWN:
        // A character's halves come each with a key of its own (VK_PACKET); any other key comes
        // after a first half whose second half never will.
        if (wParam != VK_PACKET) PassHeldHalf();
        break;
    default:
        return std::nullopt;
    }
    // An arrow key makes no character, so a character never belongs to a taken key: one that
    // comes without a key-down of its own (typed on the numeric pad with Alt, sent by an input
    // method) is the field's like any other.
    if (message != WM_KEYDOWN) return std::nullopt;
    const std::optional<Key> key = ArrowKey(wParam);
    if (key && edit_.KeyDown(*key, HeldModifiers())) return 0;
    return std::nullopt;
}

// A character beyond the first 65,536 comes as two WM_CHARs, its high surrogate first. The field
// alone would show half a character between them, which no text can hold: the core would replace
// it and the second half would land in a text that is no longer the person's. So the first half
// waits here, and both reach the field together.
std::optional<LRESULT> EditPeer::Character(wchar_t unit, LPARAM keyData) {
    if (IsHighSurrogate(unit)) {
        PassHeldHalf();
        heldHalf_ = HeldHalf{unit, keyData};
        return 0;
    }
    if (IsLowSurrogate(unit) && heldHalf_) {
        const wchar_t high = std::exchange(heldHalf_, std::nullopt)->unit;
        TypePair(high, unit, keyData);
        return 0;
    }
    PassHeldHalf();
    return std::nullopt;
}

// Input methods that can send a whole code point ask first, with UNICODE_NOCHAR, whether the
// window takes them.
LRESULT EditPeer::CodePoint(WPARAM codePoint, LPARAM keyData) {
    if (codePoint == UNICODE_NOCHAR) return TRUE;
    PassHeldHalf();
    // What is no character at all (a surrogate's value, beyond U+10FFFF) is shown as the
    // replacement character, as a text that cannot be held is.
    const bool isCharacter = codePoint <= 0x10FFFF && (codePoint < 0xD800 || codePoint > 0xDFFF);
    const auto c = static_cast<char32_t>(isCharacter ? codePoint : 0xFFFD);
    if (c < 0x10000) {
        TypeUnit(static_cast<wchar_t>(c), keyData);
    } else {
        TypePair(static_cast<wchar_t>(0xD800 + ((c - 0x10000) >> 10)),
                 static_cast<wchar_t>(0xDC00 + ((c - 0x10000) & 0x3FF)), keyData);
    }
    return 0;
}

void EditPeer::TypePair(wchar_t high, wchar_t low, LPARAM keyData) {
    betweenHalves_ = true;
    TypeUnit(high, keyData);
    betweenHalves_ = false;
    TypeUnit(low, keyData);
}

LRESULT EditPeer::TypeUnit(wchar_t unit, LPARAM keyData) {
    return ::DefSubclassProc(Handle(), WM_CHAR, unit, keyData);
}

void EditPeer::PassHeldHalf() {
    if (auto held = std::exchange(heldHalf_, std::nullopt)) TypeUnit(held->unit, held->keyData);
}

void EditPeer::SelectAllText() {
    ::SendMessageW(Handle(), EM_SETSEL, 0, -1);
}

void EditPeer::WindowNotifiedParent(WORD code) {
    // EN_CHANGE follows every change of the text, whoever made it: typing, deleting, pasting,
    // cutting, undoing, an input method, WM_SETTEXT from another program.
    if (code != EN_CHANGE || betweenHalves_) return;
    ReportText(textBeingSet_ ? Narrow(textBeingSet_) : WindowText(Handle()));
}

void EditPeer::CorrectText(const std::string& utf8) {
    DWORD start = 0;
    DWORD end = 0;
    ::SendMessageW(Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                   reinterpret_cast<LPARAM>(&end));
    const std::wstring before = WindowTextUtf16(Handle());
    const std::wstring after = Widen(utf8);
    ::SetWindowTextW(Handle(), after.c_str());
    ::SendMessageW(Handle(), EM_SETSEL, PlaceAfterChange(start, before, after),
                   static_cast<LPARAM>(PlaceAfterChange(end, before, after)));
}

} // namespace brisk::win32
