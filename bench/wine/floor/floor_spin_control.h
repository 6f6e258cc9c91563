// The floor's spin control: a window class of its own that draws two arrow buttons (the theme's
// push buttons where the visual styles are on, the pointer's one hot) and tells its
// parent about each step with kSpinStepMessage (wParam +1 for the upper button, -1 for the
// lower). A click steps at its release, the second press of a double click at once, and a held
// button repeats after 300 ms, each repeat 25 ms sooner than the last down to 100 ms, pausing
// while the pointer is off the button.
#pragma once

#include <windows.h>

inline constexpr UINT kSpinStepMessage = WM_APP + 1;
inline constexpr const wchar_t* kSpinClass = L"FloorSpin";

bool RegisterSpinClass(HINSTANCE instance);
