// The spin control's two buttons and their arrows, painted off screen.
#include "updown_paint.h"

#include "handles.h"

#include <algorithm>
#include <optional>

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

// The arrow in the buttons' text colour, in grey text on a disabled control.
HBRUSH ArrowBrush(FaceState state) {
    return ::GetSysColorBrush(state == FaceState::Disabled ? COLOR_GRAYTEXT : COLOR_BTNTEXT);
}

// A solid triangle drawn as one-pixel strips, 1, 3, 5, ... pixels wide from its tip, so that it
// is symmetric and crisp at every size.
void FillArrow(HDC dc, const RECT& button, ArrowDirection direction, HBRUSH brush, bool pressed) {
    const int bevel = 2;
    const int width = button.right - button.left - 2 * bevel;
    const int height = button.bottom - button.top - 2 * bevel;
    // A button no larger than its bevels keeps its frame but gets no arrow.
    if (width <= 0 || height <= 0) return;
    const bool vertical = direction == ArrowDirection::Up || direction == ArrowDirection::Down;
    const int along = vertical ? height : width; // room in the arrow's direction
    const int across = vertical ? width : height;
    // A quarter of the crosswise room keeps the base, 2 * depth - 1 pixels, within about half of
    // it. A 16 by 10 button with an up arrow leaves 12 by 6, so depth is min(3, 4) = 3 and the
    // strips are 1, 3 and 5 wide. At least one strip is drawn.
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
            // Counted back from the tip so that both directions fill the same rows: with depth 4,
            // Up runs from cy - 2 to cy + 1, and Down from cy + 1 to cy - 2.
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

// The classic face: a raised push button, sunk in while held, its arrow shifted with it.
void PaintClassicButton(HDC dc, const RECT& face, ArrowDirection direction, FaceState state) {
    const bool pressed = state == FaceState::Pressed;
    RECT frame = face;
    ::DrawFrameControl(dc, &frame, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0u));
    FillArrow(dc, face, direction, ArrowBrush(state), pressed);
}

int PushButtonState(FaceState state) {
    switch (state) {
    case FaceState::Hot:
        return PBS_HOT;
    case FaceState::Pressed:
        return PBS_PRESSED;
    case FaceState::Disabled:
        return PBS_DISABLED;
    case FaceState::Normal:
        break;
    }
    return PBS_NORMAL;
}

// The themed face: the theme's push button in the button's state, the arrow in place on it (a
// themed button shows a press in its face, not by moving what is on it).
void PaintThemedButton(HDC dc, HTHEME theme, const RECT& face, ArrowDirection direction,
                       FaceState state) {
    ::DrawThemeBackground(theme, dc, BP_PUSHBUTTON, PushButtonState(state), &face, nullptr);
    FillArrow(dc, face, direction, ArrowBrush(state), false);
}

bool AnyFaceTransparent(HTHEME theme, const SpinLook& look) {
    for (const FaceState state : {look.next, look.prev})
        if (::IsThemeBackgroundPartiallyTransparent(theme, BP_PUSHBUTTON, PushButtonState(state)))
            return true;
    return false;
}

// Behind the faces: the parent's own background where a themed face lets it through (and in the
// row between the buttons of an odd height), the button face colour under classic faces.
void PaintBackground(HDC dc, HWND window, const RECT& client, const SpinLook& look, HTHEME theme) {
    if (theme && AnyFaceTransparent(theme, look)) {
        RECT area = client;
        ::DrawThemeParentBackground(window, dc, &area);
    } else {
        ::FillRect(dc, &client, ::GetSysColorBrush(COLOR_BTNFACE));
    }
}

// A bitmap of 32-bit pixels in the process's own memory: made in a few microseconds, where one
// compatible with a window's device context is made by the display driver, twenty times slower,
// on every paint.
HBITMAP OffScreenBitmap(HDC target, int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    return ::CreateDIBSection(target, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
}

} // namespace

SpinLook LookOf(const TUpDown& upDown) {
    const std::optional<TUDBtnType> pressed = upDown.PressedButton();
    const std::optional<TUDBtnType> hot = upDown.HotButton();
    auto stateOf = [&](TUDBtnType button) {
        if (!upDown.Enabled()) return FaceState::Disabled;
        if (pressed) return pressed == button ? FaceState::Pressed : FaceState::Normal;
        return hot == button ? FaceState::Hot : FaceState::Normal;
    };
    return {upDown.Orientation(), stateOf(TUDBtnType::btNext), stateOf(TUDBtnType::btPrev)};
}

void PaintUpDown(HDC target, HWND window, const TUpDown& upDown, const SpinLook& look,
                 HTHEME theme) {
    const RECT client{0, 0, upDown.Width(), upDown.Height()};
    if (client.right <= 0 || client.bottom <= 0) return;
    // Off screen first, then one copy: the buttons never flicker while they are held.
    UniqueMemoryDc memory(::CreateCompatibleDC(target));
    UniqueBitmap bitmap(OffScreenBitmap(target, client.right, client.bottom));
    if (!memory || !bitmap) return;
    SelectedObject selected(memory.Get(), bitmap.Get());
    PaintBackground(memory.Get(), window, client, look, theme);
    for (const TUDBtnType button : {TUDBtnType::btNext, TUDBtnType::btPrev}) {
        const RECT face = ToRect(upDown.ButtonRect(button));
        if (face.right <= face.left || face.bottom <= face.top) continue;
        const ArrowDirection direction = DirectionOf(button, look.orientation);
        if (theme)
            PaintThemedButton(memory.Get(), theme, face, direction, look.Of(button));
        else
            PaintClassicButton(memory.Get(), face, direction, look.Of(button));
    }
    ::BitBlt(target, 0, 0, client.right, client.bottom, memory.Get(), 0, 0, SRCCOPY);
}

} // namespace brisk::win32
