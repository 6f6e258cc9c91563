// Whole lines appended to a file that other processes append to, under an exclusive lock.
#include "whole_append.h"

namespace brisk::win32 {

namespace {

// Every writer locks this one byte, far past any end the file will reach, before it writes.
// Windows' FILE_APPEND_DATA makes each write one atomic append, but Wine takes the file's size,
// then writes there: two processes may both take the same end. The lock makes each read of the
// end and its write one step on both; a range past the end never blocks a reader or a write.
constexpr DWORD LockOffsetHigh = 0x40000000; // 2^62
constexpr DWORD LockLength = 1;

} // namespace

HANDLE OpenForWholeAppend(const wchar_t* path) noexcept {
    // FILE_APPEND_DATA without FILE_WRITE_DATA: every write lands at the end. FILE_READ_DATA, as
    // Windows asks of a handle whose file is locked. Others may still delete or rename the file
    // (the log of a running program is kept open to its end).
    return ::CreateFileW(path, FILE_APPEND_DATA | FILE_READ_DATA,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
}

bool AppendWhole(HANDLE file, std::string_view bytes) noexcept {
    OVERLAPPED range{};
    range.OffsetHigh = LockOffsetHigh;
    // Waits while another writer holds the lock; a lock that cannot be had at all (a file system
    // without locks) still leaves the one write.
    const bool locked = ::LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK, 0, LockLength, 0, &range) != 0;
    DWORD written = 0;
    const bool whole = ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written,
                                   nullptr) != FALSE &&
                       written == bytes.size();
    if (locked) ::UnlockFileEx(file, 0, LockLength, 0, &range);
    return whole;
}

} // namespace brisk::win32
