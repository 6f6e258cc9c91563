// A line of text measured in a control's font, as the STATIC control draws it.
#include "text_measure.h"

#include "handles.h"
#include "system_error.h"

#include <algorithm>

namespace brisk::win32 {

namespace {

constexpr UINT LineFormat = DT_SINGLELINE | DT_NOPREFIX;

// The rightmost column with ink when `text` is drawn at x = 0 in `dc` (which holds the font),
// or -1 for none. Drawn black on white into a 32-bit DIB with room to the right.
int InkRight(HDC dc, std::wstring_view text, SIZE extent) {
    const int width = extent.cx + extent.cy; // generous room for any overhang
    const int height = extent.cy;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    UniqueBitmap bitmap(::CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap || !bits) return -1;
    SelectedObject selected(dc, bitmap.Get());
    RECT all{0, 0, width, height};
    ::FillRect(dc, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, RGB(0, 0, 0));
    ::DrawTextW(dc, text.data(), static_cast<int>(text.size()), &all, LineFormat | DT_NOCLIP);
    ::GdiFlush();
    const auto* pixels = static_cast<const DWORD*>(bits);
    for (int x = width - 1; x >= 0; --x)
        for (int y = 0; y < height; ++y)
            if ((pixels[y * width + x] & 0xFFFFFFu) != 0xFFFFFFu) return x;
    return -1;
}

} // namespace

SIZE MeasureTextAsDrawn(HFONT font, std::wstring_view text) {
    WindowDc screen(nullptr);
    UniqueMemoryDc dc(::CreateCompatibleDC(screen.Get()));
    if (!dc) ThrowLastError("CreateCompatibleDC");
    SelectedObject selected(dc.Get(), font);
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(dc.Get(), &metrics);
    SIZE size{0, metrics.tmHeight};
    if (text.empty()) return size;
    RECT extent{0, 0, 0, 0};
    ::DrawTextW(dc.Get(), text.data(), static_cast<int>(text.size()), &extent,
                LineFormat | DT_CALCRECT);
    size.cx = extent.right - extent.left;
    size.cy = std::max<LONG>(size.cy, extent.bottom - extent.top);
    size.cx = std::max<LONG>(size.cx, InkRight(dc.Get(), text, size) + 1);
    return size;
}

} // namespace brisk::win32
