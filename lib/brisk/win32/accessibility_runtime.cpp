// The accessibility and COM libraries, loaded and resolved on a client's first request.
#include "accessibility_runtime.h"

#include <string>

namespace brisk::win32 {

namespace {

// Loads a library of the system's own from the system folder, never from the program's folder
// or the current directory.
HMODULE LoadSystemLibrary(const wchar_t* name) {
    wchar_t folder[MAX_PATH]{};
    const UINT length = ::GetSystemDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return nullptr;
    const std::wstring path = std::wstring(folder, length) + L"\\" + name;
    return ::LoadLibraryW(path.c_str());
}

template <class F> bool Resolve(HMODULE module, const char* name, F& function) {
    if (!module) return false;
    // Through the generic function type: GetProcAddress does not know the real one.
    function = reinterpret_cast<F>(reinterpret_cast<void (*)()>(::GetProcAddress(module, name)));
    return function != nullptr;
}

} // namespace

AccessibilityRuntime::~AccessibilityRuntime() {
    if (comInitialised_) coUninitialize_();
}

bool AccessibilityRuntime::Ready() {
    if (!tried_) {
        tried_ = true;
        loaded_ = Load();
    }
    return loaded_;
}

bool AccessibilityRuntime::Load() {
    HMODULE ole32 = LoadSystemLibrary(L"ole32.dll");
    HMODULE oleaut32 = LoadSystemLibrary(L"oleaut32.dll");
    HMODULE oleacc = LoadSystemLibrary(L"oleacc.dll");
    if (!Resolve(ole32, "CoInitializeEx", coInitializeEx_) ||
        !Resolve(ole32, "CoUninitialize", coUninitialize_) ||
        !Resolve(ole32, "CoDisconnectObject", coDisconnectObject_) ||
        !Resolve(oleaut32, "SysAllocStringLen", sysAllocStringLen_) ||
        !Resolve(oleacc, "LresultFromObject", lresultFromObject_) ||
        !Resolve(oleacc, "AccessibleObjectFromWindow", accessibleObjectFromWindow_))
        return false;
    // Objects are handed out on the window thread, which pumps messages: a single-threaded
    // apartment. A thread that is already in the multi-threaded one works as it is.
    const HRESULT initialised = coInitializeEx_(nullptr, COINIT_APARTMENTTHREADED);
    comInitialised_ = SUCCEEDED(initialised);
    return comInitialised_ || initialised == RPC_E_CHANGED_MODE;
}

LRESULT AccessibilityRuntime::ResultFromObject(REFIID iid, WPARAM wParam, IUnknown* object) const {
    return lresultFromObject_(iid, wParam, object);
}

HRESULT AccessibilityRuntime::ObjectFromWindow(HWND window, DWORD objectId, REFIID iid,
                                               void** object) const {
    return accessibleObjectFromWindow_(window, objectId, iid, object);
}

BSTR AccessibilityRuntime::AllocateString(const wchar_t* text, UINT length) const {
    return sysAllocStringLen_(text, length);
}

void AccessibilityRuntime::Disconnect(IUnknown* object) const {
    coDisconnectObject_(object, 0);
}

} // namespace brisk::win32
