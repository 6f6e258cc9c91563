// A text field: a standard EDIT control. The core sees the arrow keys first (a tied spin control
// takes them), and hears of every change a person makes to the text through the field's change
// notification, one whole character at a time: a character typed in two halves reaches the field
// together.
#pragma once

#include "system_child_peer.h"

#include <optional>

namespace brisk {
class TEdit;
}

namespace brisk::win32 {

class EditPeer final : public SystemChildPeer {
  public:
    EditPeer(TEdit& edit, HWND parent, HFONT font);
    void WindowNotifiedParent(WORD code) override;
    // The person's caret and selection stay where they were in the corrected text.
    void CorrectText(const std::string& utf8) override;
    void SelectAllText() override;

  private:
    std::optional<LRESULT> BeforeDefault(UINT message, WPARAM wParam, LPARAM lParam) override;
    // A typed character (WM_CHAR): the first half of a pair is held until its second comes.
    std::optional<LRESULT> Character(wchar_t unit, LPARAM keyData);
    // A whole code point (WM_UNICHAR), typed as the field takes characters.
    LRESULT CodePoint(WPARAM codePoint, LPARAM keyData);
    // The field types the two halves of one character with no news between them.
    void TypePair(wchar_t high, wchar_t low, LPARAM keyData);
    LRESULT TypeUnit(wchar_t unit, LPARAM keyData);
    // A held first half whose second never came goes to the field alone, as it was typed.
    void PassHeldHalf();

    TEdit& edit_;
    // The text of the WM_SETTEXT the field is handling, if any: the field tells of it with
    // EN_CHANGE meanwhile, and this is the text it then shows, so nothing is read back.
    const wchar_t* textBeingSet_ = nullptr;
    // The first half of a character typed in two (a high surrogate), until its second half comes.
    struct HeldHalf {
        wchar_t unit;
        LPARAM keyData;
    };
    std::optional<HeldHalf> heldHalf_;
    // While the field takes the first half of a pair: its change is no news yet.
    bool betweenHalves_ = false;
};

} // namespace brisk::win32
