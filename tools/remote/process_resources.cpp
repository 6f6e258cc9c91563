// Another process's GDI and USER objects, kernel handles and memory, read from outside (the
// resource probe started in it counts what the system will not tell).
#include "remote/process_resources.h"

#include "remote/deadline.h"
#include "remote/error.h"
#include "remote/process.h"
#include "remote/resource_probe.h"

#include <optional>
#include <psapi.h>

namespace remote {
namespace {

// Running out of this time is not itself the error: StartResourceProbe looks for the probe window
// once more and throws if there is none.
constexpr std::chrono::seconds kProbeStartTimeout(30);

BOOL CALLBACK CountDescendant(HWND, LPARAM param) {
    ++*reinterpret_cast<long*>(param);
    return TRUE;
}

// Starts at 1 for the window itself. EnumChildWindows also visits children of children, so no
// recursion is needed: a dialog with two buttons counts 3.
long WindowAndDescendants(HWND window) {
    long count = 1;
    ::EnumChildWindows(window, CountDescendant, reinterpret_cast<LPARAM>(&count));
    return count;
}

// Stays 0 when the window has gone in the meantime, which matches no started program's id.
DWORD ProcessOf(HWND window) {
    DWORD process = 0;
    ::GetWindowThreadProcessId(window, &process);
    return process;
}

struct WindowCount {
    DWORD process;
    long count;
};

// Only the top-level window's owner is compared; its descendants are counted along with it.
// Returning TRUE keeps the enumeration going.
BOOL CALLBACK CountTopLevel(HWND window, LPARAM param) {
    auto& tally = *reinterpret_cast<WindowCount*>(param);
    if (ProcessOf(window) == tally.process) tally.count += WindowAndDescendants(window);
    return TRUE;
}

long CountWindows(DWORD processId) {
    WindowCount tally{processId, 0};
    ::EnumWindows(CountTopLevel, reinterpret_cast<LPARAM>(&tally));
    // Message-only windows are not top-level windows to EnumWindows.
    for (HWND w = ::FindWindowExW(HWND_MESSAGE, nullptr, nullptr, nullptr); w;
         w = ::FindWindowExW(HWND_MESSAGE, w, nullptr, nullptr))
        if (ProcessOf(w) == processId) tally.count += WindowAndDescendants(w);
    return tally.count;
}

// Several programs may each have a probe window of this class, so the search goes on past those of
// other processes. StartResourceProbe also uses it as the sign that the probe is up.
HWND ProbeOf(DWORD processId) {
    for (HWND w = ::FindWindowExW(HWND_MESSAGE, nullptr, kResourceProbeClass, nullptr); w;
         w = ::FindWindowExW(HWND_MESSAGE, w, kResourceProbeClass, nullptr))
        if (ProcessOf(w) == processId) return w;
    return nullptr;
}

// Asks the process's resource probe window; nothing if it keeps none.
std::optional<LRESULT> AskProbe(DWORD processId, UINT message) {
    if (HWND w = ProbeOf(processId)) {
        DWORD_PTR answer = 0;
        // The call's own result tells failure from an answer of 0, which is a valid count. A hung
        // program or one busy for 10 seconds ends in the exception, not in an empty result.
        if (!::SendMessageTimeoutW(w, message, 0, 0, SMTO_ABORTIFHUNG, 10000, &answer))
            throw RemoteError("the resource probe did not answer");
        return static_cast<LRESULT>(answer);
    }
    return std::nullopt;
}

} // namespace

GuiObjects CountGuiObjects(HANDLE process, DWORD processId) {
    ::SetLastError(ERROR_SUCCESS);
    const DWORD gdi = ::GetGuiResources(process, GR_GDIOBJECTS);
    const DWORD user = ::GetGuiResources(process, GR_USEROBJECTS);
    // GetGuiResources returns 0 both for no objects and for failure, so the last error, cleared
    // beforehand, decides: a 0 counts as real unless the call is not implemented.
    const bool systemCounts = gdi != 0 || ::GetLastError() != ERROR_CALL_NOT_IMPLEMENTED;
    // The probe counts on the program's own thread, between two of its messages; the system's
    // count from here may land in the middle of a paint.
    const auto probed = AskProbe(processId, kCountGdiObjectsMessage);
    if (systemCounts)
        return {
            probed ? static_cast<long>(*probed) : static_cast<long>(gdi), static_cast<long>(user),
            probed ? "GDI from the program's probe, USER from GetGuiResources" : "GetGuiResources"};
    // Without system counts, GDI is -1 when no probe runs, and USER covers windows only, not
    // menus, cursors or icons. The source text tells the reader which figures these are.
    return {probed ? static_cast<long>(*probed) : -1, CountWindows(processId),
            "GDI from the program's probe, USER as its windows (GetGuiResources is a stub here)"};
}

// `thread` must belong to `processId` and fetch messages, or the probe window is never found. The
// library is loaded here first because setting the hook needs its module and the procedure's
// address; the system then loads it into the program.
void StartResourceProbe(const std::string& library, DWORD processId, DWORD thread) {
    const std::wstring path = WindowsPath(library);
    HMODULE module = ::LoadLibraryW(path.c_str());
    if (!module) ThrowLastError("LoadLibraryW(" + library + ")");
    const auto hook = reinterpret_cast<HOOKPROC>(
        reinterpret_cast<void (*)()>(::GetProcAddress(module, kResourceProbeHook)));
    HHOOK hooked = hook ? ::SetWindowsHookExW(WH_GETMESSAGE, hook, module, thread) : nullptr;
    // Saved at once, because the clean-up calls below may overwrite it. If the export was not
    // found, this is still GetProcAddress's error, as no hook was tried.
    const DWORD error = ::GetLastError();
    if (hooked) {
        // The thread's next message runs the hook, which starts the probe.
        ::PostThreadMessageW(thread, WM_NULL, 0, 0);
        // The hook has to stay until the window exists: removed earlier, it might never run on the
        // program's thread.
        WaitUntil([&] { return ProbeOf(processId) != nullptr; }, kProbeStartTimeout);
        ::UnhookWindowsHookEx(hooked);
    }
    ::FreeLibrary(module);
    // Thrown only after FreeLibrary, so a failure does not leave the library loaded in the driver.
    if (!hooked) {
        ::SetLastError(error);
        ThrowLastError(hook ? "SetWindowsHookExW"
                            : "GetProcAddress(" + std::string(kResourceProbeHook) + ")");
    }
    if (!ProbeOf(processId)) throw RemoteError("the program did not start the resource probe");
}

// A count of 0 is treated like a failed call and the probe is asked instead; -1 means that neither
// gave a figure.
long KernelHandles(HANDLE process, DWORD processId) {
    DWORD count = 0;
    if (::GetProcessHandleCount(process, &count) && count != 0) return static_cast<long>(count);
    const auto probed = AskProbe(processId, kCountKernelHandlesMessage);
    return probed ? static_cast<long>(*probed) : -1;
}

// Gives -1 when there is no probe. In a 32-bit driver an answer of 0x90000000 would turn negative
// if widened directly; through ULONG_PTR it stays 2415919104.
long long HeapBytesInUse(DWORD processId) {
    const auto bytes = AskProbe(processId, kHeapBytesInUseMessage);
    // The answer is a count, unsigned and as wide as a pointer of the program's.
    return bytes ? static_cast<long long>(static_cast<ULONG_PTR>(*bytes)) : -1;
}

// Walks the address space region by region from address 0 until the query fails: a region at
// 0x10000 of 0x3000 bytes leads to 0x13000. Reserved memory, mapped files and program images are
// left out.
unsigned long long CommittedPrivateBytes(HANDLE process) {
    unsigned long long total = 0;
    MEMORY_BASIC_INFORMATION region{};
    auto* address = static_cast<const char*>(nullptr);
    while (::VirtualQueryEx(process, address, &region, sizeof region) == sizeof region) {
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE) total += region.RegionSize;
        const char* next = static_cast<const char*>(region.BaseAddress) + region.RegionSize;
        if (next <= address) break; // wrapped around the end of the address space
        address = next;
    }
    return total;
}

MemoryFigures MeasureMemory(HANDLE process) {
    PROCESS_MEMORY_COUNTERS_EX counters{};
    counters.cb = sizeof counters;
    if (!::GetProcessMemoryInfo(process, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                                sizeof counters))
        ThrowLastError("GetProcessMemoryInfo");
    MemoryFigures figures;
    figures.privateBytes = counters.PrivateUsage;
    // A PrivateUsage of 0 is taken as not filled in, since a running program has private memory,
    // and the regions are added up instead.
    if (figures.privateBytes == 0) figures.privateBytes = CommittedPrivateBytes(process);
    figures.workingSet = counters.WorkingSetSize;
    figures.peakWorkingSet = counters.PeakWorkingSetSize;
    figures.pagefile = counters.PagefileUsage;
    figures.peakPagefile = counters.PeakPagefileUsage;
    return figures;
}

} // namespace remote
