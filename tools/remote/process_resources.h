// What another process holds: its GDI and USER objects and its memory.
#pragma once

#include <string>
#include <windows.h>

namespace remote {

// -1 where the count could not be had.
struct GuiObjects {
    long gdi = -1;
    long user = -1;
    // How the counts were had, for the report.
    std::string method;
};

// GetGuiResources where the system has it. Under Wine (where it is a stub) the GDI objects come
// from the program's own resource probe window, if it keeps one, and the USER objects are its
// windows (top-level, message-only and all their descendants).
GuiObjects CountGuiObjects(HANDLE process, DWORD processId);

// The bytes of all allocated blocks in the process's heaps, from its resource probe window; -1 if
// it keeps none.
long long HeapBytesInUse(DWORD processId);

struct MemoryFigures {
    // The process's private committed bytes (PrivateUsage; under Wine, which leaves it 0, the sum
    // of its committed private regions from VirtualQueryEx).
    unsigned long long privateBytes = 0;
    unsigned long long workingSet = 0;
    unsigned long long peakWorkingSet = 0;
    unsigned long long pagefile = 0;
    unsigned long long peakPagefile = 0;
};

MemoryFigures MeasureMemory(HANDLE process);

// The committed private bytes seen through VirtualQueryEx.
unsigned long long CommittedPrivateBytes(HANDLE process);

} // namespace remote
