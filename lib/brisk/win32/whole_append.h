// Appending to a file that other processes append to as well (the diagnostic log, which several
// programs may share): each append is one write, made while an exclusive lock is held, so that
// lines of two writers never interleave or overwrite each other.
#pragma once

#include "win32_api.h"

#include <string_view>

namespace brisk::win32 {

// Opens `path` for appending, creating it if needed, shared with other readers and writers;
// INVALID_HANDLE_VALUE when that fails. Needs no allocation of ours.
HANDLE OpenForWholeAppend(const wchar_t* path) noexcept;

// Appends `bytes` to `file` (opened by OpenForWholeAppend) in one write; true when all of them
// were written. Uses a few hundred bytes of stack at most, so that a failing process can call it.
bool AppendWhole(HANDLE file, std::string_view bytes) noexcept;

} // namespace brisk::win32
