// A program started by this process (a driver, a benchmark). Only what the caller started is ever
// ended by it, and only through the handle it got when starting it.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <windows.h>

namespace remote {

// How long a driver waits for a program to end once it has closed its window: the program's own
// clean-up is quick, but a loaded machine or the processor emulator can hold it up for long.
inline constexpr std::chrono::seconds kProgramExitTimeout{60};

// A path as the program is given it: a Unix path ("/work/x.exe") becomes its Wine drive path
// ("Z:\work\x.exe"); a Windows path is kept.
std::wstring WindowsPath(const std::string& path);

class ChildProcess {
  public:
    // Starts `path` with `arguments` appended to its quoted name.
    ChildProcess(const std::string& path, const std::wstring& arguments = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    DWORD Id() const { return id_; }
    HANDLE Handle() const { return process_; }

    // The exit code once the program has ended within `timeout`, else nothing.
    std::optional<DWORD> WaitExit(std::chrono::milliseconds timeout) const;
    // Ends the program if it is still running.
    void Terminate();

  private:
    HANDLE process_ = nullptr;
    DWORD id_ = 0;
};

} // namespace remote
