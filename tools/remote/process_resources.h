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

// The GDI objects from the resource probe loaded into the program (StartResourceProbe), which
// counts between two of the program's messages, else from GetGuiResources; the USER objects from
// GetGuiResources. Under Wine, where GetGuiResources is a stub, the USER objects are the program's
// windows (top-level, message-only and all their descendants), and without a probe its GDI
// objects cannot be had.
GuiObjects CountGuiObjects(HANDLE process, DWORD processId);

// The kernel handles the process holds open: GetProcessHandleCount where the system has it, else
// from the program's resource probe; -1 if neither.
long KernelHandles(HANDLE process, DWORD processId);

// Gives a program (which carries no resource probe of its own) one from the probe library at
// `library` (tools/remote/probe), so that CountGuiObjects and HeapBytesInUse can ask it: the system
// loads the library into the program for a message hook on its thread `thread` of process
// `processId`. Returns once the probe answers; throws if it does not in time. The driver and the
// program must be of one bitness.
void StartResourceProbe(const std::string& library, DWORD processId, DWORD thread);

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
