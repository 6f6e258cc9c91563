// The floor of the benchmarks: the program's window written straight on the Win32 API, with no
// library of ours. A 320x240 client area titled "Form1" at (164,123), a spin control stepping
// 0..30, the field it fills, and the caption naming the number's group of ten; the same icon and
// manifest as the product. What the product costs beyond this is what the library costs.
#include "floor_spin_control.h"

#include <commctrl.h>

namespace {

constexpr int kMin = 0;
constexpr int kMax = 30;
constexpr UINT_PTR kEditSubclass = 1;

struct Controls {
    HWND form, spin, edit, label;
    HFONT font;
    bool tied;
    int position;
    const wchar_t* caption;
    HWND lastFocus;
} app{nullptr, nullptr, nullptr, nullptr, nullptr, false, 1, nullptr, nullptr};

const wchar_t* DecadeCaption(int k) {
    if (k >= 0 && k <= 10) return L"Перший десяток";
    if (k > 10 && k <= 20) return L"Другий десяток";
    if (k > 20 && k <= 30) return L"Третій десяток";
    return nullptr;
}

// The field's number: blanks around it allowed, anything else leaves the position alone.
bool ReadField(int& value) {
    wchar_t text[64];
    const int length = GetWindowTextW(app.edit, text, 64);
    int i = 0;
    while (i < length && text[i] == L' ')
        ++i;
    const bool negative = i < length && text[i] == L'-';
    if (negative || (i < length && text[i] == L'+')) ++i;
    long long number = 0;
    int digits = 0;
    for (; i < length && text[i] >= L'0' && text[i] <= L'9'; ++i, ++digits)
        if (number < 1000000) number = number * 10 + (text[i] - L'0');
    while (i < length && text[i] == L' ')
        ++i;
    if (digits == 0 || i != length) return false;
    if (negative) number = -number;
    value = number < kMin ? kMin : number > kMax ? kMax : static_cast<int>(number);
    return true;
}

void FitLabel(const wchar_t* caption) {
    HDC dc = GetDC(app.label);
    HGDIOBJ old = SelectObject(dc, app.font);
    RECT extent{0, 0, 0, 0};
    DrawTextW(dc, caption, -1, &extent, DT_SINGLELINE | DT_NOPREFIX | DT_CALCRECT);
    SelectObject(dc, old);
    ReleaseDC(app.label, dc);
    SetWindowPos(app.label, nullptr, 0, 0, extent.right, extent.bottom,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
}

// One step of the spin control: once tied, the field is read back first (the user may have typed
// a number there); the new number goes to the field, and the caption changes when the number
// enters another group of ten. The first step ties the field and puts the spin control at its
// right.
void Step(int direction) {
    if (app.tied) ReadField(app.position);
    const int next = app.position + direction;
    app.position = next < kMin ? kMin : next > kMax ? kMax : next;
    wchar_t text[16];
    wsprintfW(text, L"%d", app.position);
    SetWindowTextW(app.edit, text);
    if (!app.tied) {
        app.tied = true;
        SetWindowPos(app.spin, nullptr, 129 + 106, 47, 42, 21, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    const wchar_t* caption = DecadeCaption(app.position);
    if (caption && caption != app.caption) {
        app.caption = caption;
        SetWindowTextW(app.label, caption);
        InvalidateRect(app.label, nullptr, TRUE);
        FitLabel(caption);
    }
}

// Up and down in the tied field step the spin control.
LRESULT CALLBACK EditSubclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                              DWORD_PTR) {
    if (message == WM_KEYDOWN && app.tied && (wParam == VK_UP || wParam == VK_DOWN) &&
        GetKeyState(VK_SHIFT) >= 0 && GetKeyState(VK_CONTROL) >= 0 && GetKeyState(VK_MENU) >= 0) {
        Step(wParam == VK_UP ? 1 : -1);
        return 0;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

HWND Child(const wchar_t* className, DWORD style, DWORD exStyle, int x, int y, int w, int h) {
    HWND child = CreateWindowExW(exStyle, className, L"", WS_CHILD | WS_VISIBLE | style, x, y, w, h,
                                 app.form, nullptr, GetModuleHandleW(nullptr), nullptr);
    SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(app.font), FALSE);
    return child;
}

void CreateControls() {
    app.spin = Child(kSpinClass, 0, 0, 53, 44, 42, 91);
    app.edit = Child(L"EDIT", WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, 129, 47, 106, 21);
    app.label = Child(L"STATIC", SS_LEFT | SS_NOPREFIX, 0, 125, 89, 0, 0);
    FitLabel(L"");
    SetWindowSubclass(app.edit, EditSubclass, kEditSubclass, 0);
}

void RestoreFocus() {
    SetFocus(app.lastFocus && IsWindow(app.lastFocus) ? app.lastFocus : app.edit);
}

LRESULT CALLBACK FormProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case kSpinStepMessage:
        Step(static_cast<int>(wParam));
        return 0;
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            HWND focus = GetFocus();
            if (focus && IsChild(window, focus)) app.lastFocus = focus;
        } else if (!HIWORD(wParam)) {
            RestoreFocus();
        }
        return 0;
    case WM_SETFOCUS:
        RestoreFocus();
        return 0;
    case WM_CANCELMODE:
        if (GetCapture() == app.spin) ReleaseCapture();
        return DefWindowProcW(window, message, wParam, lParam);
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

HFONT MessageFont() {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    return CreateFontIndirectW(&metrics.lfMessageFont);
}

HICON Icon(HINSTANCE instance, int sizeMetric) {
    const int size = GetSystemMetrics(sizeMetric);
    return static_cast<HICON>(
        LoadImageW(instance, L"MAINICON", IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    INITCOMMONCONTROLSEX common{sizeof common, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&common);
    app.font = MessageFont();
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = FormProcedure;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = L"FloorForm";
    if (!RegisterClassExW(&wc) || !RegisterSpinClass(instance)) return 1;

    constexpr DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
    constexpr DWORD exStyle = WS_EX_CONTROLPARENT;
    RECT outer{0, 0, 320, 240};
    AdjustWindowRectEx(&outer, style, FALSE, exStyle);
    app.form = CreateWindowExW(exStyle, wc.lpszClassName, L"Form1", style, 164, 123,
                               outer.right - outer.left, outer.bottom - outer.top, nullptr, nullptr,
                               instance, nullptr);
    if (!app.form) return 1;
    HICON big = Icon(instance, SM_CXICON);
    HICON small = Icon(instance, SM_CXSMICON);
    SendMessageW(app.form, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
    SendMessageW(app.form, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
    CreateControls();
    ShowWindow(app.form, SW_SHOW);
    SetForegroundWindow(app.form);
    UpdateWindow(app.form);

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    DestroyIcon(big);
    DestroyIcon(small);
    DeleteObject(app.font);
    return static_cast<int>(message.wParam);
}
