// How a test program reports its own GDI object count when the system cannot tell another
// process (Wine's GetGuiResources is a stub): it keeps a message-only window of this class that
// answers kCountGdiObjectsMessage with the count.
#pragma once

#include <windows.h>

namespace remote {

inline constexpr const wchar_t* kResourceProbeClass = L"SoakResourceProbe";
inline constexpr UINT kCountGdiObjectsMessage = WM_APP + 0x51;

} // namespace remote
