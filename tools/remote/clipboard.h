// The system's clipboard, as another program fills it before a paste.
#pragma once

#include <string_view>

namespace remote {

// Puts `text` on the clipboard as its only content (Unicode text); throws naming the call that
// failed.
void SetClipboardText(std::wstring_view text);

} // namespace remote
