// The one include of the Windows headers, for the Win32 back end's sources only. Nothing outside
// lib/brisk/win32 includes it: Windows types never reach the core or the program.
#pragma once

// The definitions that shape the headers come from brisk_windows_api (cmake/windows_api.cmake).
#if !defined(UNICODE) || !defined(NOMINMAX) || !defined(WIN32_LEAN_AND_MEAN)
#error "a Windows target of ours is built with brisk_windows_api()"
#endif

#include <windows.h>
// Keep this order: commctrl.h needs windows.h.
#include <commctrl.h>
#include <uxtheme.h>
#include <vssym32.h>
#include <windowsx.h>

// windows.h maps these names to their W variants; the back-end interface uses them as plain names.
#undef FindResource
