// The one include of the Windows headers, for the Win32 back end's sources only. Nothing outside
// lib/brisk/win32 includes it: Windows types never reach the core or the program.
#pragma once

#ifndef UNICODE
#define UNICODE
#endif
#ifndef _UNICODE
#define _UNICODE
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif

#include <windows.h>
// Keep this order: commctrl.h needs windows.h.
#include <commctrl.h>
#include <windowsx.h>

// windows.h maps these names to their W variants; the back-end interface uses them as plain names.
#undef FindResource
