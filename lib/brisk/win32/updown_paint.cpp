// The spin control's two buttons and their arrows, painted off screen.
#include "updown_paint.h"

#include "brisk/updown.h"
#include "handles.h"

#include <algorithm>

namespace brisk::win32 {

namespace {

enum class ArrowDirection { Up, Down, Left, Right };

ArrowDirection DirectionOf(TUDBtnType button, TUDOrientation orientation) {
    const bool next = button == TUDBtnType::btNext;
    if (orientation == TUDOrientation::udVertical)
        return next ? ArrowDirection::Up : ArrowDirection::Down;
    return next ? ArrowDirection::Right : ArrowDirection::Left;
}

RECT ToRect(const TRect& r) {
    return {r.Left, r.Top, r.Right, r.Bottom};
}

// A solid triangle drawn as one-pixel strips, 1, 3, 5, ... pixels wide from its tip, so that it
// is symmetric and crisp at every size.
void FillArrow(HDC dc, const RECT& button, ArrowDirection direction, HBRUSH brush, bool pressed) {
    const int bevel = 2;
    const int width = button.right - button.left - 2 * bevel;
    const int height = button.bottom - button.top - 2 * bevel;
    if (width <= 0 || height <= 0) return;
    const bool vertical = direction == ArrowDirection::Up || direction == ArrowDirection::Down;
    const int along = vertical ? height : width; // room in the arrow's direction
    const int across = vertical ? width : height;
    const int depth = std::max(1, std::min(across / 4, along - 2));
    const int shift = pressed ? 1 : 0;
    const int cx = (button.left + button.right) / 2 + shift;
    const int cy = (button.top + button.bottom) / 2 + shift;
    for (int i = 0; i < depth; ++i) {
        RECT strip{};
        switch (direction) {
        case ArrowDirection::Up: {
            const int y = cy - depth / 2 + i;
            strip = {cx - i, y, cx + i + 1, y + 1};
            break;
        }
        case ArrowDirection::Down: {
            const int y = cy + (depth - 1) / 2 - i;
            strip = {cx - i, y, cx + i + 1, y + 1};
            break;
        }
        case ArrowDirection::Left: {
            const int x = cx - depth / 2 + i;
            strip = {x, cy - i, x + 1, cy + i + 1};
            break;
        }
        case ArrowDirection::Right: {
            const int x = cx + (depth - 1) / 2 - i;
            strip = {x, cy - i, x + 1, cy + i + 1};
            break;
        }
        }
        ::FillRect(dc, &strip, brush);
    }
}

void PaintButton(HDC dc, const TUpDown& upDown, TUDBtnType button, bool enabled) {
    RECT face = ToRect(upDown.ButtonRect(button));
    if (face.right <= face.left || face.bottom <= face.top) return;
    const bool pressed = enabled && upDown.PressedButton() == button;
    RECT frame = face;
    ::DrawFrameControl(dc, &frame, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0u));
    HBRUSH arrow = ::GetSysColorBrush(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
    FillArrow(dc, face, DirectionOf(button, upDown.Orientation()), arrow, pressed);
}

} // namespace

void PaintUpDown(HDC target, const RECT& client, const TUpDown& upDown) {
    const bool enabled = upDown.Enabled();
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    if (width <= 0 || height <= 0) return;
    // Off screen first, then one copy: the buttons never flicker while they are held.
    UniqueMemoryDc memory(::CreateCompatibleDC(target));
    UniqueBitmap bitmap(::CreateCompatibleBitmap(target, width, height));
    if (!memory || !bitmap) return;
    {
        SelectedObject selected(memory.Get(), bitmap.Get());
        ::FillRect(memory.Get(), &client, ::GetSysColorBrush(COLOR_BTNFACE));
        PaintButton(memory.Get(), upDown, TUDBtnType::btNext, enabled);
        PaintButton(memory.Get(), upDown, TUDBtnType::btPrev, enabled);
        ::BitBlt(target, 0, 0, width, height, memory.Get(), 0, 0, SRCCOPY);
    }
}

} // namespace brisk::win32
