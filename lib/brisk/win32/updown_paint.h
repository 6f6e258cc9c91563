// The look of the spin control: two push buttons with triangular arrows, painted off screen.
#pragma once

#include "win32_api.h"

namespace brisk {
class TUpDown;
}

namespace brisk::win32 {

// Drawn from the control's own state: its buttons, orientation, pressed button and Enabled.
void PaintUpDown(HDC target, const RECT& client, const TUpDown& upDown);

} // namespace brisk::win32
