// The look of the spin control: two push buttons with triangular arrows, painted off screen.
#pragma once

#include "win32_api.h"

namespace brisk {
class TUpDown;
}

namespace brisk::win32 {

void PaintUpDown(HDC target, const RECT& client, const TUpDown& upDown, bool enabled);

} // namespace brisk::win32
