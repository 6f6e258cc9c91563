// Another process's text field edited from outside: a selection replaced, the clipboard pasted, an
// edit undone.
#include "remote/edit_field.h"

#include "remote/window.h"

#include <string>

namespace remote {

FieldSelection SelectionOf(HWND field) {
    // The answer carries both ends (the pointers the message may take would be this process's).
    const DWORD_PTR answer = Send(field, EM_GETSEL, 0, 0, "EM_GETSEL");
    return {LOWORD(answer), HIWORD(answer)};
}

void Select(HWND field, int from, int to) {
    Send(field, EM_SETSEL, static_cast<WPARAM>(from), static_cast<LPARAM>(to), "EM_SETSEL");
}

// The system copies the text into the program's process for this message, as for WM_SETTEXT.
void ReplaceSelection(HWND field, std::wstring_view text) {
    const std::wstring terminated(text);
    Send(field, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(terminated.c_str()), "EM_REPLACESEL");
}

void Paste(HWND field) {
    Send(field, WM_PASTE, 0, 0, "WM_PASTE");
}

bool Undo(HWND field) {
    return Send(field, WM_UNDO, 0, 0, "WM_UNDO") != 0;
}

} // namespace remote
