// Names of files as the platform uses them.
#pragma once

#include <string>
#include <string_view>

namespace brisk {

// The executable's file name without directory and extension ("C:\\x\\decades.exe" -> "decades"):
// the title of the application's message boxes, and the start of its log variable's name.
std::string ExecutableStem(std::string_view path);

} // namespace brisk
