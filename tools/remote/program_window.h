// A window holding a spin control, a text field (class Edit) and a caption (class Static), as the
// program and the benchmark's floor program make it; the spin control is the child of any other
// class.
#pragma once

#include <chrono>
#include <string_view>
#include <windows.h>

namespace remote {

struct ProgramWindow {
    HWND form = nullptr;
    HWND spin = nullptr;
    HWND edit = nullptr;
    HWND label = nullptr;
    DWORD thread = 0;
    DWORD process = 0;
};

// How long a driver waits for a program's window to appear: a start takes seconds where Wine's
// 32-bit half runs under the processor emulator, and far longer on a loaded machine.
inline constexpr std::chrono::seconds kProgramStartTimeout{120};

// Waits until exactly one visible top-level window titled `title` (of `process` unless it is 0)
// has its three controls. More than one is an error: the caller would not know which it drives.
ProgramWindow WaitForProgramWindow(std::wstring_view title, std::chrono::milliseconds timeout,
                                   DWORD process = 0);

// Where to press the spin control's buttons: the upper half steps up, the lower half down (the
// middle row of an odd height belongs to neither). Two points on each button, `apart` pixels from
// each other, so that a press at one point and the next at the other never make a double click;
// with `apart` 0 both are the button's centre.
struct SpinPoints {
    POINT up[2];
    POINT down[2];
};
SpinPoints SpinButtonPoints(HWND spin, LONG apart = 0);

} // namespace remote
