// RAII owners for the Windows handles the back end uses. Each closes its handle exactly once with
// the call that matches how it was obtained; none can be copied, all can be moved.
#pragma once

#include "win32_api.h"

#include <utility>

namespace brisk::win32 {

// An owner of one handle of type H, released with Traits::Close. Traits::Invalid is the null value.
template <class H, class Traits> class UniqueHandle {
  public:
    UniqueHandle() = default;
    explicit UniqueHandle(H handle) : handle_(handle) {}
    ~UniqueHandle() { Reset(); }
    UniqueHandle(UniqueHandle&& other) noexcept : handle_(other.Release()) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept {
        if (this != &other) Reset(other.Release());
        return *this;
    }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;

    H Get() const { return handle_; }
    explicit operator bool() const { return handle_ != Traits::Invalid(); }
    H Release() { return std::exchange(handle_, Traits::Invalid()); }
    void Reset(H handle = Traits::Invalid()) {
        H old = std::exchange(handle_, handle);
        if (old != Traits::Invalid()) Traits::Close(old);
    }

  private:
    H handle_ = Traits::Invalid();
};

struct WindowTraits {
    static HWND Invalid() { return nullptr; }
    static void Close(HWND h) { ::DestroyWindow(h); }
};
struct GdiObjectTraits {
    static HGDIOBJ Invalid() { return nullptr; }
    static void Close(HGDIOBJ h) { ::DeleteObject(h); }
};
struct FontTraits {
    static HFONT Invalid() { return nullptr; }
    static void Close(HFONT h) { ::DeleteObject(h); }
};
struct BitmapTraits {
    static HBITMAP Invalid() { return nullptr; }
    static void Close(HBITMAP h) { ::DeleteObject(h); }
};
struct IconTraits {
    static HICON Invalid() { return nullptr; }
    static void Close(HICON h) { ::DestroyIcon(h); }
};
struct MemoryDcTraits {
    static HDC Invalid() { return nullptr; }
    static void Close(HDC h) { ::DeleteDC(h); }
};
// A window's visual style for one class of control, from OpenThemeData.
struct ThemeTraits {
    static HTHEME Invalid() { return nullptr; }
    static void Close(HTHEME h) { ::CloseThemeData(h); }
};
struct LocalMemoryTraits {
    static HLOCAL Invalid() { return nullptr; }
    static void Close(HLOCAL h) { ::LocalFree(h); }
};

struct FileTraits {
    static HANDLE Invalid() { return INVALID_HANDLE_VALUE; }
    static void Close(HANDLE h) { ::CloseHandle(h); }
};

using UniqueWindow = UniqueHandle<HWND, WindowTraits>;
using UniqueFile = UniqueHandle<HANDLE, FileTraits>;
using UniqueFont = UniqueHandle<HFONT, FontTraits>;
using UniqueBitmap = UniqueHandle<HBITMAP, BitmapTraits>;
using UniqueIcon = UniqueHandle<HICON, IconTraits>;
using UniqueMemoryDc = UniqueHandle<HDC, MemoryDcTraits>;
using UniqueLocalMemory = UniqueHandle<HLOCAL, LocalMemoryTraits>;
using UniqueTheme = UniqueHandle<HTHEME, ThemeTraits>;

// A device context borrowed with GetDC and given back with ReleaseDC.
class WindowDc {
  public:
    explicit WindowDc(HWND window) : window_(window), dc_(::GetDC(window)) {}
    ~WindowDc() {
        if (dc_) ::ReleaseDC(window_, dc_);
    }
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;
    HDC Get() const { return dc_; }

  private:
    HWND window_;
    HDC dc_;
};

// BeginPaint ... EndPaint around one WM_PAINT.
class PaintSession {
  public:
    explicit PaintSession(HWND window) : window_(window) { dc_ = ::BeginPaint(window, &paint_); }
    ~PaintSession() { ::EndPaint(window_, &paint_); }
    PaintSession(const PaintSession&) = delete;
    PaintSession& operator=(const PaintSession&) = delete;
    HDC Dc() const { return dc_; }
    const RECT& Area() const { return paint_.rcPaint; }

  private:
    HWND window_;
    PAINTSTRUCT paint_{};
    HDC dc_ = nullptr;
};

// An object selected into a device context for one scope; the previous one is put back after.
class SelectedObject {
  public:
    SelectedObject(HDC dc, HGDIOBJ object) : dc_(dc), previous_(::SelectObject(dc, object)) {}
    ~SelectedObject() {
        if (previous_ && previous_ != Failed()) ::SelectObject(dc_, previous_);
    }
    SelectedObject(const SelectedObject&) = delete;
    SelectedObject& operator=(const SelectedObject&) = delete;

  private:
    // SelectObject's failure, the handle -1, as wide as a pointer. The headers' HGDI_ERROR spells
    // it with an unsigned 32-bit constant, which a 64-bit build's conversion checks reject.
    static HGDIOBJ Failed() { return reinterpret_cast<HGDIOBJ>(static_cast<INT_PTR>(-1)); }

    HDC dc_;
    HGDIOBJ previous_;
};

// A subclass hook from comctl32 on a window, removed when this goes away (before the window).
class WindowSubclass {
  public:
    WindowSubclass(HWND window, SUBCLASSPROC procedure, UINT_PTR id, DWORD_PTR data)
        : window_(window), procedure_(procedure), id_(id) {
        if (!::SetWindowSubclass(window, procedure, id, data)) window_ = nullptr;
    }
    ~WindowSubclass() {
        if (window_) ::RemoveWindowSubclass(window_, procedure_, id_);
    }
    WindowSubclass(const WindowSubclass&) = delete;
    WindowSubclass& operator=(const WindowSubclass&) = delete;
    explicit operator bool() const { return window_ != nullptr; }

  private:
    HWND window_;
    SUBCLASSPROC procedure_;
    UINT_PTR id_;
};

} // namespace brisk::win32
