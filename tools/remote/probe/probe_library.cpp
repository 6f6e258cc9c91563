// A library that a driver has the system load into the program it measures, through a message hook
// on the program's thread: the hook's first call opens a resource probe window on that thread, so
// the driver can ask for the program's GDI objects, kernel handles and heap bytes. The window is
// the thread's own, so the program answers between two of its messages: a count never lands in the
// middle of a paint, whose memory device context and bitmaps live only until the paint ends (a
// probe on a thread of its own counted them now and then). The library stays loaded and the window
// lives as long as the thread: one window more, the same from the first measurement to the last.
#include "remote/probe/resource_probe_window.h"
#include "remote/resource_probe.h"

#include <windows.h>

namespace {

HMODULE self = nullptr;
LONG started = 0;
// Never deleted: the system destroys the window with its thread, and a destructor run as the
// library detaches at the process's end must not touch windows.
remote::ResourceProbeWindow* probe = nullptr;

void StartProbe() {
    // Pinned: the driver's unhooking must not unload the probe window's procedure.
    HMODULE pinned = nullptr;
    ::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                         reinterpret_cast<LPCWSTR>(self), &pinned);
    try {
        probe = new remote::ResourceProbeWindow();
    } catch (...) {
        // No probe: the driver finds no window and says so.
    }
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
