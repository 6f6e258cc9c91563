// The size a line of text takes in a control's font, as the STATIC control draws it.
#pragma once

#include "win32_api.h"

#include <string_view>

namespace brisk::win32 {

// Width: the text's advance, widened to its ink where glyphs reach past their advance (Wine's
// Tahoma stand-in draws the last letter of "Другий десяток" one pixel beyond it, and a label
// sized to the advance alone would cut it off). Height: the font's line height, also for "".
SIZE MeasureTextAsDrawn(HFONT font, std::wstring_view text);

} // namespace brisk::win32
