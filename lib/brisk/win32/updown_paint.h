// The look of the spin control: two push buttons with triangular arrows, painted off screen. Where
// the window has a visual style, the faces are the theme's push buttons; where it has none, the
// classic raised and sunken faces.
#pragma once

#include "brisk/updown.h"
#include "win32_api.h"

namespace brisk::win32 {

// How one button's face is shown.
enum class FaceState { Normal, Hot, Pressed, Disabled };

// What the two buttons show: the control's orientation (which way the arrows point) and each
// button's state.
struct SpinLook {
    TUDOrientation orientation = TUDOrientation::udVertical;
    FaceState next = FaceState::Normal;
    FaceState prev = FaceState::Normal;

    FaceState Of(TUDBtnType button) const { return button == TUDBtnType::btNext ? next : prev; }
};

// The look of the control's state: every face disabled with the control, the held button pressed,
// the one under the pointer hot while nothing is held.
SpinLook LookOf(const TUpDown& upDown);

// Paints the whole client area of `window` into `target`. `theme` is the window's open theme of
// the push button class, or null for the classic look.
void PaintUpDown(HDC target, HWND window, const TUpDown& upDown, const SpinLook& look,
                 HTHEME theme);

} // namespace brisk::win32
