// The probe's message-only window, which answers another process's questions about this one's
// resources.
#include "remote/probe/resource_probe_window.h"

#include "remote/resource_probe.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace remote {
namespace {

// The process's PEB, from NtQueryInformationProcess(ProcessBasicInformation).
const unsigned char* OwnPeb() {
    struct BasicInformation {
        LONG exitStatus;
        void* pebBaseAddress;
        ULONG_PTR reserved[4];
    } info{};
    using Query = LONG(WINAPI*)(HANDLE, int, void*, ULONG, ULONG*);
    HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
    const auto query = reinterpret_cast<Query>(
        reinterpret_cast<void (*)()>(::GetProcAddress(ntdll, "NtQueryInformationProcess")));
    ULONG length = 0;
    if (!query || query(::GetCurrentProcess(), 0, &info, sizeof info, &length) != 0) return nullptr;
    return static_cast<const unsigned char*>(info.pebBaseAddress);
}

// The calling thread's TEB, from NtQueryInformationThread(ThreadBasicInformation).
const unsigned char* OwnTeb() {
    struct BasicInformation {
        LONG exitStatus;
        void* tebBaseAddress;
        ULONG_PTR clientId[2];
        ULONG_PTR affinity;
        LONG priority;
        LONG basePriority;
    } info{};
    using Query = LONG(WINAPI*)(HANDLE, int, void*, ULONG, ULONG*);
    HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
    const auto query = reinterpret_cast<Query>(
        reinterpret_cast<void (*)()>(::GetProcAddress(ntdll, "NtQueryInformationThread")));
    ULONG length = 0;
    if (!query || query(::GetCurrentThread(), 0, &info, sizeof info, &length) != 0) return nullptr;
    return static_cast<const unsigned char*>(info.tebBaseAddress);
}

// A 32-bit process in a 64-bit Wine prefix has a 64-bit TEB and PEB beside its own, and Wine
// puts the GDI handle table's address in the 64-bit PEB only (GdiSharedHandleTable at 0xF8); the
// 32-bit TEB's GdiBatchCount (offset 0xF70) holds the 64-bit TEB's address there, whose PEB
// address is at 0x60. The table itself lies in the low 4 GiB. Nothing in a 64-bit process.
const unsigned char* TableOfTheSixtyFourBitPeb() {
    if constexpr (sizeof(void*) != 4) {
        return nullptr;
    } else {
        const unsigned char* teb = OwnTeb();
        if (!teb) return nullptr;
        std::uint32_t teb64 = 0;
        std::memcpy(&teb64, teb + 0xF70, sizeof teb64);
        if (teb64 == 0) return nullptr;
        std::uint64_t peb64 = 0;
        std::memcpy(&peb64, reinterpret_cast<const unsigned char*>(std::uintptr_t{teb64}) + 0x60,
                    sizeof peb64);
        if (peb64 == 0 || peb64 > 0xFFFFFFFFu) return nullptr;
        std::uint64_t table = 0;
        std::memcpy(&table,
                    reinterpret_cast<const unsigned char*>(static_cast<std::uintptr_t>(peb64)) +
                        0xF8,
                    sizeof table);
        if (table > 0xFFFFFFFFu) return nullptr;
        return reinterpret_cast<const unsigned char*>(static_cast<std::uintptr_t>(table));
    }
}

// Wine keeps the process's GDI handle table where Windows keeps its shared one: the PEB's
// GdiSharedHandleTable (offset 0x94 in a 32-bit PEB, 0xF8 in a 64-bit one). Each entry is 24
// bytes in both; a live object has a nonzero type (byte 14), stock objects carry the stock flag
// (top bit of byte 12), and freed entries have type 0.
long CountWineGdiObjects() {
    constexpr std::size_t kTableOffset = sizeof(void*) == 4 ? 0x94 : 0xF8;
    const unsigned char* peb = OwnPeb();
    if (!peb) return -1;
    const unsigned char* table = nullptr;
    std::memcpy(&table, peb + kTableOffset, sizeof table);
    if (!table) table = TableOfTheSixtyFourBitPeb();
    if (!table) return -1;
    constexpr std::size_t kEntries = 0x10000;
    constexpr std::size_t kEntrySize = 24;
    long live = 0;
    for (std::size_t i = 0; i < kEntries; ++i) {
        const unsigned char* entry = table + i * kEntrySize;
        const bool stock = (entry[12] & 0x80) != 0;
        if (entry[14] != 0 && !stock) ++live;
    }
    return live;
}

bool RunningUnderWine() {
    HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
    return ntdll && ::GetProcAddress(ntdll, "wine_get_version");
}

long CountGdiObjects() {
    ::SetLastError(ERROR_SUCCESS);
    const DWORD count = ::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS);
    if (count != 0 || ::GetLastError() != ERROR_CALL_NOT_IMPLEMENTED)
        return static_cast<long>(count);
    return RunningUnderWine() ? CountWineGdiObjects() : -1;
}

// The bytes of the allocated blocks of every heap of the process (the C runtime keeps its own).
LRESULT HeapBytesInUse() {
    std::vector<HANDLE> heaps(64);
    DWORD count = ::GetProcessHeaps(static_cast<DWORD>(heaps.size()), heaps.data());
    if (count > heaps.size()) {
        heaps.resize(count);
        count = ::GetProcessHeaps(count, heaps.data());
    }
    heaps.resize(std::min<std::size_t>(count, heaps.size()));
    unsigned long long total = 0;
    for (HANDLE heap : heaps) {
        if (!::HeapLock(heap)) continue;
        PROCESS_HEAP_ENTRY entry{};
        while (::HeapWalk(heap, &entry))
            if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) total += entry.cbData;
        ::HeapUnlock(heap);
    }
    return static_cast<LRESULT>(total);
}

// The kernel handles open in the process: every handle value that the system knows. Handles are
// multiples of 4 from 4 up; the values of a process that holds a few hundred lie far below the
// end of this range.
LRESULT CountKernelHandles() {
    constexpr UINT_PTR kLastValue = 0x10000;
    long open = 0;
    for (UINT_PTR value = 4; value <= kLastValue; value += 4) {
        DWORD flags = 0;
        if (::GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags)) ++open;
    }
    return open;
}

LRESULT CALLBACK ProbeProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == remote::kCountGdiObjectsMessage) return CountGdiObjects();
    if (message == remote::kHeapBytesInUseMessage) return HeapBytesInUse();
    if (message == remote::kCountKernelHandlesMessage) return CountKernelHandles();
    return ::DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

struct ResourceProbeWindow::Native {
    ATOM atom = 0;
    HWND window = nullptr;
};

ResourceProbeWindow::ResourceProbeWindow() : native_(std::make_unique<Native>()) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = ProbeProcedure;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = remote::kResourceProbeClass;
    native_->atom = ::RegisterClassExW(&wc);
    if (!native_->atom) throw std::runtime_error("RegisterClassExW failed for the resource probe");
    native_->window = ::CreateWindowExW(0, remote::kResourceProbeClass, L"", 0, 0, 0, 0, 0,
                                        HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
    if (!native_->window) throw std::runtime_error("CreateWindowExW failed for the resource probe");
}

ResourceProbeWindow::~ResourceProbeWindow() {
    ::DestroyWindow(native_->window);
    ::UnregisterClassW(remote::kResourceProbeClass, ::GetModuleHandleW(nullptr));
}

} // namespace remote
