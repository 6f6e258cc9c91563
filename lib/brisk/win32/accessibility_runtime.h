// The system's accessibility and COM libraries, loaded when a client first asks for an object.
//
// A program that no screen reader or other client ever looks at loads none of them: oleacc,
// ole32 and oleaut32 cost start-up time and memory that most runs never need. They stay loaded
// for the rest of the process once loaded (objects handed to clients may be called until the
// end), and COM is initialised on the window thread only then.
#pragma once

#include "win32_api.h"

#include <oleacc.h>

namespace brisk::win32 {

class AccessibilityRuntime {
  public:
    AccessibilityRuntime() = default;
    ~AccessibilityRuntime();
    AccessibilityRuntime(const AccessibilityRuntime&) = delete;
    AccessibilityRuntime& operator=(const AccessibilityRuntime&) = delete;

    // Loads the libraries and initialises COM on this thread; false (and nothing usable) when
    // that fails. Called on the window thread only.
    bool Ready();
    bool Loaded() const { return loaded_; }

    // The functions below may be called only after Ready() returned true.
    LRESULT ResultFromObject(REFIID iid, WPARAM wParam, IUnknown* object) const;
    HRESULT ObjectFromWindow(HWND window, DWORD objectId, REFIID iid, void** object) const;
    // A string the client frees with SysFreeString; nullptr when out of memory.
    BSTR AllocateString(const wchar_t* text, UINT length) const;
    // Cuts every client off from the object: their proxies fail from now on and COM drops the
    // references it held for them.
    void Disconnect(IUnknown* object) const;

  private:
    bool Load();

    bool tried_ = false;
    bool loaded_ = false;
    bool comInitialised_ = false;
    LRESULT(WINAPI* lresultFromObject_)(REFIID, WPARAM, LPUNKNOWN) = nullptr;
    HRESULT(WINAPI* accessibleObjectFromWindow_)(HWND, DWORD, REFIID, void**) = nullptr;
    BSTR(WINAPI* sysAllocStringLen_)(const OLECHAR*, UINT) = nullptr;
    HRESULT(WINAPI* coInitializeEx_)(LPVOID, DWORD) = nullptr;
    void(WINAPI* coUninitialize_)() = nullptr;
    HRESULT(WINAPI* coDisconnectObject_)(LPUNKNOWN, DWORD) = nullptr;
};

} // namespace brisk::win32
