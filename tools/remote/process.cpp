// A program started, waited for and ended through the handle this process got when starting it.
#include "remote/process.h"

#include "remote/error.h"

#include <vector>

namespace remote {

std::wstring WindowsPath(const std::string& path) {
    std::wstring wide(path.begin(), path.end()); // our build paths are ASCII
    // The empty test must come first, since front() on an empty string is undefined.
    if (wide.empty() || wide.front() != L'/') return wide;
    for (wchar_t& c : wide)
        if (c == L'/') c = L'\\';
    return L"Z:" + wide;
}

ChildProcess::ChildProcess(const std::string& path, const std::wstring& arguments) {
    const std::wstring program = WindowsPath(path);
    // The quotes keep a path with spaces together as the program's first argument. `arguments` is
    // appended as it stands, so the caller quotes what needs it.
    std::wstring commandLine = L"\"" + program + L"\"";
    if (!arguments.empty()) commandLine += L" " + arguments;
    // CreateProcessW may write into its command line, so it gets a mutable, terminated copy.
    std::vector<wchar_t> writable(commandLine.begin(), commandLine.end());
    writable.push_back(L'\0');
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!::CreateProcessW(program.c_str(), writable.data(), nullptr, nullptr, FALSE, 0, nullptr,
                          nullptr, &startup, &info))
        ThrowLastError("CreateProcessW(" + path + ")");
    ::CloseHandle(info.hThread);
    // While this handle is open the system does not reuse the process id, so `id_` keeps naming
    // this program.
    process_ = info.hProcess;
    id_ = info.dwProcessId;
}

ChildProcess::~ChildProcess() {
    Terminate();
    ::CloseHandle(process_);
}

std::optional<DWORD> ChildProcess::WaitExit(std::chrono::milliseconds timeout) const {
    if (::WaitForSingleObject(process_, static_cast<DWORD>(timeout.count())) != WAIT_OBJECT_0)
        return std::nullopt;
    // Read only after the wait succeeded; a program still running would report STILL_ACTIVE (259)
    // as its code.
    DWORD code = 0;
    if (!::GetExitCodeProcess(process_, &code)) ThrowLastError("GetExitCodeProcess");
    return code;
}

// A wait of zero tests whether the program still runs. TerminateProcess only starts the ending,
// hence the second wait, bounded at 10 seconds; WaitExit then reports 99.
void ChildProcess::Terminate() {
    if (::WaitForSingleObject(process_, 0) == WAIT_TIMEOUT) {
        ::TerminateProcess(process_, 99);
        ::WaitForSingleObject(process_, 10000);
    }
}

} // namespace remote
