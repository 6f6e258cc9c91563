// Text between this process and the system: UTF-8 inside, UTF-16 at the Win32 calls.
#pragma once

#include <string>
#include <string_view>

namespace remote {

std::string Narrow(std::wstring_view text);
std::wstring Widen(std::string_view utf8);

} // namespace remote
