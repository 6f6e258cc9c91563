// How a program reports what the system cannot tell another process: the resource probe that a
// driver loads into it (tools/remote/probe) keeps a message-only window of this class that answers
// kCountGdiObjectsMessage with its GDI object count (Wine's GetGuiResources is a stub),
// kCountKernelHandlesMessage with its kernel handles and kHeapBytesInUseMessage with the bytes of
// all its heaps' allocated blocks (the committed private bytes move only when a heap grows by a
// whole segment).
#pragma once

#include <windows.h>

namespace remote {

inline constexpr const wchar_t* kResourceProbeClass = L"RemoteResourceProbe";
inline constexpr UINT kCountGdiObjectsMessage = WM_APP + 0x51;
inline constexpr UINT kHeapBytesInUseMessage = WM_APP + 0x52;
// The kernel handles the process holds (Wine's GetProcessHandleCount answers 0).
inline constexpr UINT kCountKernelHandlesMessage = WM_APP + 0x53;
// The message hook that the probe library exports: the first message of a hooked thread opens the
// probe's window on that thread, which then answers between two of its messages.
inline constexpr const char* kResourceProbeHook = "ResourceProbeHook";

} // namespace remote
