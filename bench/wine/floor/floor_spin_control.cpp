// The floor's spin control: its window class, its painting, its press, release, double click and
// repeat.
#include "floor_spin_control.h"

namespace {

constexpr UINT_PTR kRepeatTimer = 1;
constexpr int kDirections[] = {1, -1}; // the upper button, the lower one

// The one press in progress (one spin control in this program).
struct Press {
    int direction = 0; // 0: none
    RECT screenRect{};
    bool stepOnRelease = false;
    int gap = 300;
} press;

RECT ButtonRect(HWND window, int direction) {
    RECT r{};
    GetClientRect(window, &r);
    const LONG half = r.bottom / 2;
    if (direction > 0) return {0, 0, r.right, half};
    return {0, half + r.bottom % 2, r.right, half + r.bottom % 2 + half};
}

int ButtonAt(HWND window, LPARAM lParam) {
    const POINT p{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    for (const int direction : kDirections) {
        const RECT r = ButtonRect(window, direction);
        if (PtInRect(&r, p)) return direction;
    }
    return 0;
}

void Step(HWND window, int direction) {
    SendMessageW(GetParent(window), kSpinStepMessage, static_cast<WPARAM>(direction), 0);
}

void EndPress(HWND window) {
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
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&press.screenRect), 2);
    SetTimer(window, kRepeatTimer, static_cast<UINT>(press.gap), nullptr);
    InvalidateRect(window, nullptr, FALSE);
    if (doubleClick) Step(window, direction);
}

void Release(HWND window, LPARAM lParam) {
    const Press ended = press;
    EndPress(window);
    if (GetCapture() == window) ReleaseCapture();
    if (ended.direction && ended.stepOnRelease && ButtonAt(window, lParam) == ended.direction)
        Step(window, ended.direction);
}

void Repeat(HWND window) {
    POINT cursor{};
    GetCursorPos(&cursor);
    if (!press.direction || !PtInRect(&press.screenRect, cursor)) return;
    if (press.gap > 100) {
        press.gap -= 25;
        SetTimer(window, kRepeatTimer, static_cast<UINT>(press.gap), nullptr);
    }
    Step(window, press.direction);
}

void Paint(HWND window) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    for (const int direction : kDirections) {
        RECT r = ButtonRect(window, direction);
        const UINT pushed = press.direction == direction ? DFCS_PUSHED : 0u;
        DrawFrameControl(dc, &r, DFC_SCROLL,
                         (direction > 0 ? DFCS_SCROLLUP : DFCS_SCROLLDOWN) | pushed);
    }
    EndPaint(window, &ps);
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
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

} // namespace

bool RegisterSpinClass(HINSTANCE instance) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = SpinProcedure;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = kSpinClass;
    return RegisterClassExW(&wc) != 0;
}
