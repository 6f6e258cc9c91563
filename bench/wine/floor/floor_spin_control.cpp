// The floor's spin control: its window class, its painting (with the visual styles where they
// are on, as the product's), the pointer over its buttons, its press, release, double click and
// repeat.
#include "floor_spin_control.h"

#include <algorithm>
#include <uxtheme.h>
#include <vssym32.h>

namespace {

constexpr UINT_PTR kRepeatTimer = 1;
constexpr int kDirections[] = {1, -1}; // the upper button, the lower one

// The one press in progress (one spin control in this program).
struct Press {
    int direction = 0; // 0: none
    // In screen coordinates, so that Repeat can test the pointer position from GetCursorPos
    // against it directly.
    RECT screenRect{};
    // False for a press begun by a double click, which has already stepped on its way down.
    bool stepOnRelease = false;
    // Milliseconds until the next repeat.
    int gap = 300;
} press;

// The theme the buttons are drawn with (none where the styles are off), and the button the
// pointer is over (0: none).
struct Look {
    HTHEME theme = nullptr;
    int hot = 0;
} look;

// An odd height leaves its middle row to neither button: at 91 pixels the upper one covers rows 0
// to 44 and the lower one 46 to 90, and row 45 gives 0 in ButtonAt.
RECT ButtonRect(HWND window, int direction) {
    RECT r{};
    GetClientRect(window, &r);
    const LONG half = r.bottom / 2;
    if (direction > 0) return {0, 0, r.right, half};
    return {0, half + r.bottom % 2, r.right, half + r.bottom % 2 + half};
}

int ButtonAt(HWND window, LPARAM lParam) {
    // The casts keep the sign: while the mouse is captured, a pointer left of or above the control
    // has negative coordinates, which LOWORD alone would turn into large positive ones.
    const POINT p{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    for (const int direction : kDirections) {
        const RECT r = ButtonRect(window, direction);
        if (PtInRect(&r, p)) return direction;
    }
    return 0;
}

void Step(HWND window, int direction) {
    // Sent, not posted, so the form has updated the number and the field before this returns. A
    // direction of -1 survives the trip because FormProcedure casts wParam back to int.
    SendMessageW(GetParent(window), kSpinStepMessage, static_cast<WPARAM>(direction), 0);
}

void EndPress(HWND window) {
    // Release ends the press and then gives up the capture, which brings WM_CAPTURECHANGED back
    // here; with the direction already 0 that second call does nothing.
    if (!press.direction) return;
    press.direction = 0;
    KillTimer(window, kRepeatTimer);
    InvalidateRect(window, nullptr, FALSE);
}

void BeginPress(HWND window, LPARAM lParam, bool doubleClick) {
    const int direction = ButtonAt(window, lParam);
    if (!direction) return;
    SetCapture(window);
    press = {direction, ButtonRect(window, direction), !doubleClick, 300};
    // A RECT is converted as two points. The result stays fixed for the whole press, even if a
    // step moves the control.
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&press.screenRect), 2);
    SetTimer(window, kRepeatTimer, static_cast<UINT>(press.gap), nullptr);
    InvalidateRect(window, nullptr, FALSE);
    if (doubleClick) Step(window, direction);
}

void Release(HWND window, LPARAM lParam) {
    // Copied first, because EndPress clears the direction that the test below still needs.
    const Press ended = press;
    EndPress(window);
    if (GetCapture() == window) ReleaseCapture();
    // Sliding off the button before letting go cancels this step. Repeats leave stepOnRelease set,
    // so a held press let go over its button steps once more.
    if (ended.direction && ended.stepOnRelease && ButtonAt(window, lParam) == ended.direction)
        Step(window, ended.direction);
}

void Repeat(HWND window) {
    POINT cursor{};
    GetCursorPos(&cursor);
    // The timer keeps running while the pointer is off the button, so stepping resumes at the same
    // pace when it returns.
    if (!press.direction || !PtInRect(&press.screenRect, cursor)) return;
    if (press.gap > 100) {
        press.gap -= 25;
        // Setting the same timer id replaces the period. The gap goes 300, 275, 250 and so on,
        // reaching 100 after eight repeats and staying there.
        SetTimer(window, kRepeatTimer, static_cast<UINT>(press.gap), nullptr);
    }
    Step(window, press.direction);
}

// The arrow: one-pixel strips 1, 3, 5, ... pixels wide from its tip, in the buttons' text colour.
void FillArrow(HDC dc, const RECT& r, int direction, bool pushed) {
    // A 42 by 45 button gives min(9, 39) = 9 strips, a 42 by 10 one min(9, 4) = 4. The outer max
    // keeps at least the tip on a tiny button.
    const int depth = std::max(1, std::min(static_cast<int>(r.right - r.left - 4) / 4,
                                           static_cast<int>(r.bottom - r.top - 6)));
    const int shift = pushed ? 1 : 0;
    const int cx = static_cast<int>(r.left + r.right) / 2 + shift;
    const int cy = static_cast<int>(r.top + r.bottom) / 2 + shift;
    for (int i = 0; i < depth; ++i) {
        // Both directions fill the same rows: with depth 4, up runs from cy - 2 to cy + 1 and down
        // from cy + 1 to cy - 2.
        const int y = direction > 0 ? cy - depth / 2 + i : cy + (depth - 1) / 2 - i;
        const RECT strip{cx - i, y, cx + i + 1, y + 1};
        FillRect(dc, &strip, GetSysColorBrush(COLOR_BTNTEXT));
    }
}

void PaintThemed(HWND window, HDC dc, RECT r, int direction) {
    const bool pushed = press.direction == direction;
    // No button shows hot during a press, not even the other one under the pointer.
    const int state = pushed                                      ? PBS_PRESSED
                      : !press.direction && look.hot == direction ? PBS_HOT
                                                                  : PBS_NORMAL;
    if (IsThemeBackgroundPartiallyTransparent(look.theme, BP_PUSHBUTTON, state))
        DrawThemeParentBackground(window, dc, &r);
    DrawThemeBackground(look.theme, dc, BP_PUSHBUTTON, state, &r, nullptr);
    FillArrow(dc, r, direction, pushed);
}

void Paint(HWND window) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    for (const int direction : kDirections) {
        RECT r = ButtonRect(window, direction);
        if (look.theme) {
            PaintThemed(window, dc, r, direction);
            continue;
        }
        const UINT pushed = press.direction == direction ? DFCS_PUSHED : 0u;
        DrawFrameControl(dc, &r, DFC_SCROLL,
                         (direction > 0 ? DFCS_SCROLLUP : DFCS_SCROLLDOWN) | pushed);
    }
    EndPaint(window, &ps);
}

// The pointer over a button shows it hot; the system says when the pointer has left.
void PointerMoved(HWND window, LPARAM lParam) {
    const int over = ButtonAt(window, lParam);
    if (over == look.hot) return;
    // A leave request lasts until the pointer leaves, so passing straight from one button to the
    // other needs no new one.
    if (!look.hot) {
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, window, 0};
        TrackMouseEvent(&track);
    }
    look.hot = over;
    InvalidateRect(window, nullptr, FALSE);
}

void PointerLeft(HWND window) {
    look.hot = 0;
    InvalidateRect(window, nullptr, FALSE);
}

void OpenTheme(HWND window) {
    if (look.theme) CloseThemeData(look.theme);
    // Null when the visual styles are off, which sends Paint to DrawFrameControl.
    look.theme = OpenThemeData(window, L"BUTTON");
}

LRESULT CALLBACK SpinProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_MOUSEACTIVATE:
        return MA_ACTIVATE; // never takes the focus
    case WM_LBUTTONDOWN:
        BeginPress(window, lParam, false);
        return 0;
    case WM_LBUTTONDBLCLK:
        BeginPress(window, lParam, true);
        return 0;
    case WM_LBUTTONUP:
        Release(window, lParam);
        return 0;
    case WM_TIMER:
        Repeat(window);
        return 0;
    case WM_CAPTURECHANGED:
    case WM_CANCELMODE:
        EndPress(window);
        return 0;
    case WM_PAINT:
        Paint(window);
        return 0;
    case WM_MOUSEMOVE:
        PointerMoved(window, lParam);
        return 0;
    case WM_MOUSELEAVE:
        PointerLeft(window);
        return 0;
    case WM_CREATE:
    case WM_THEMECHANGED:
        OpenTheme(window);
        InvalidateRect(window, nullptr, FALSE);
        return 0;
    case WM_DESTROY:
        if (look.theme) CloseThemeData(look.theme);
        look.theme = nullptr;
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

} // namespace

bool RegisterSpinClass(HINSTANCE instance) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    // Without this style the second press of a double click would arrive as a plain WM_LBUTTONDOWN
    // and step on release instead of at once.
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = SpinProcedure;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = kSpinClass;
    return RegisterClassExW(&wc) != 0;
}
