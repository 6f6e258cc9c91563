// A library that a driver has the system load into the program it measures, through a message hook
// on the program's thread: the hook's first call starts a resource probe window on a thread of its
// own, so the driver can ask for the program's GDI objects, kernel handles and heap bytes. The
// library stays loaded and the thread lives until the process ends: one thread and one window more,
// the same from the first measurement to the last.
#include "remote/probe/resource_probe_window.h"
#include "remote/resource_probe.h"

#include <windows.h>

namespace {

HMODULE self = nullptr;
LONG started = 0;

DWORD WINAPI ProbeThread(void*) {
    try {
        const remote::ResourceProbeWindow probe;
        MSG message;
        while (::GetMessageW(&message, nullptr, 0, 0) > 0)
            ::DispatchMessageW(&message);
    } catch (...) {
        // No probe: the driver finds no window and says so.
    }
    return 0;
}

void StartProbe() {
    // Pinned: the driver's unhooking must not unload the probe thread's code.
    HMODULE pinned = nullptr;
    ::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                         reinterpret_cast<LPCWSTR>(self), &pinned);
    HANDLE thread = ::CreateThread(nullptr, 0, ProbeThread, nullptr, 0, nullptr);
    if (thread) ::CloseHandle(thread);
}

} // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK
    ResourceProbeHook(int code, WPARAM wParam, LPARAM lParam) {
    if (::InterlockedExchange(&started, 1) == 0) StartProbe();
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void*) {
    if (reason == DLL_PROCESS_ATTACH) self = instance;
    return TRUE;
}
