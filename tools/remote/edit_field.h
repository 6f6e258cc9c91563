// Editing another process's text field (class Edit) from outside, as an automation tool or an
// input method does: a selection replaced, the clipboard pasted, the last edit undone. Each sends
// the field its message and returns once the program has handled it; the field tells its program
// of the change as it would for a person's edit.
#pragma once

#include <string_view>
#include <windows.h>

namespace remote {

// Where the selection starts and ends, in UTF-16 units (both at the caret when nothing is
// selected).
struct FieldSelection {
    int start;
    int end;
};
FieldSelection SelectionOf(HWND field);
// Selects from `from` to `to` (characters; -1 for the end of the text).
void Select(HWND field, int from, int to);
// Replaces the selection with `text`, as an edit that can be undone.
void ReplaceSelection(HWND field, std::wstring_view text);
void Paste(HWND field);
// Whether the field had an edit to undo.
bool Undo(HWND field);

} // namespace remote
