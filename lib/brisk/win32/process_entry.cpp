// The process entry of every program on the library under Windows. It starts the platform, runs
// the program's own start (brisk::ProgramStart), tears the platform down, and ends the process
// with the code the program's start returned; the diagnostic log's end line, with that code (or
// with the code the program gave exit() itself), is the very last thing the process does of ours,
// after the static objects' destructors. Failures of the process itself (terminate, a pure virtual
// call, abort, an exception no handler took, such as an access violation or a stack overflow)
// write their own last line instead and end with FailureExitCode. A platform that could not start
// says so too (on the standard error, and as the log's last line), and ends with the code of an
// escaped error.
//
// This file is compiled as an object library linked straight into each executable: as a member of
// a static archive, the runtime's own definitions of what it replaces could win.
#include "brisk/application.h"
#include "brisk/debug_log.h"
#include "brisk/platform.h"
#include "brisk/program_start.h"
#include "last_line.h"
#include "win32_api.h"
#include "win32_services.h"
#include "win32_window_system.h"

#include <array>
#include <csignal>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>

namespace {

using brisk::win32::FailNow;

[[noreturn]] void OnTerminate() noexcept {
    FailNow("terminate called");
}

[[noreturn]] void OnAbort(int) {
    FailNow("abort");
}

// The name of a system exception, as a line can hold it without allocating.
std::string_view ExceptionName(DWORD code, std::array<char, 48>& buffer) {
    switch (code) {
    case EXCEPTION_ACCESS_VIOLATION:
        return "access violation";
    case EXCEPTION_STACK_OVERFLOW:
        return "stack overflow";
    case EXCEPTION_ILLEGAL_INSTRUCTION:
        return "illegal instruction";
    case EXCEPTION_INT_DIVIDE_BY_ZERO:
        return "integer division by zero";
    default:
        break;
    }
    constexpr std::string_view prefix = "unhandled exception 0x";
    std::size_t length = prefix.copy(buffer.data(), prefix.size());
    for (int shift = 28; shift >= 0; shift -= 4)
        buffer[length++] = "0123456789ABCDEF"[(code >> shift) & 0xF];
    return {buffer.data(), length};
}

// A stack overflow is reported as soon as it is raised, before the system looks for a handler
// frame by frame: what is left of the stack is too little for much more than the line's write.
LONG WINAPI OnStackOverflow(EXCEPTION_POINTERS* exception) {
    if (exception->ExceptionRecord->ExceptionCode != EXCEPTION_STACK_OVERFLOW)
        return EXCEPTION_CONTINUE_SEARCH;
    FailNow("stack overflow");
}

LONG WINAPI OnUnhandledException(EXCEPTION_POINTERS* exception) {
    std::array<char, 48> buffer{};
    FailNow(ExceptionName(exception->ExceptionRecord->ExceptionCode, buffer));
}

// The end line, made while memory can still be had and written once the static objects are gone.
std::array<char, 64> endLine{};
std::size_t endLineLength = 0;

// The stack the system keeps for the handler of a stack overflow.
constexpr ULONG StackKeptForFailure = 32 * 1024;

// The first static object of ours (the lowest priority a program may take), so its destructor is
// the last of ours to run: the end line comes after every other static object's destructor,
// including the function-local ones, which are made later still.
struct ProcessLifetime {
    ProcessLifetime() {
        std::set_terminate(&OnTerminate);
        std::signal(SIGABRT, &OnAbort);
        // The runtime's report of a failed assertion or an abort goes to the standard error, not
        // to a box that would keep a failed process waiting for a person.
        _set_error_mode(_OUT_TO_STDERR);
        ::SetUnhandledExceptionFilter(&OnUnhandledException);
        // A stack overflow's handler runs on what is left of the exhausted stack: Windows keeps
        // this much in reserve for it (Wine keeps what its last page holds), and the handler asks
        // for no more than the failure line's one write through a handle opened beforehand.
        ULONG reserve = StackKeptForFailure;
        ::SetThreadStackGuarantee(&reserve);
        ::AddVectoredExceptionHandler(1, &OnStackOverflow);
        // A fault is the program's to report, never the system's box.
        ::SetErrorMode(::GetErrorMode() | SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    }
    ~ProcessLifetime() {
        if (!brisk::win32::FailureLineWritten())
            brisk::win32::AppendLastLine({endLine.data(), endLineLength});
    }
    ProcessLifetime(const ProcessLifetime&) = delete;
    ProcessLifetime& operator=(const ProcessLifetime&) = delete;
};
[[gnu::init_priority(101)]] ProcessLifetime processLifetime;

brisk::Platform MakePlatform() {
    auto services = std::make_unique<brisk::win32::Win32Services>();
    auto windows = std::make_unique<brisk::win32::Win32WindowSystem>(*services);
    return brisk::Platform(std::move(windows), std::move(services));
}

std::string WhatFailed(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an error of unknown kind";
    }
}

// A platform that could not start has nothing to report through: the failure goes to the
// standard error, and to the log, whose name the command line and the environment still give.
void ReportPlatformNotStarted(const std::exception_ptr& error) noexcept {
    try {
        const std::string what = "the platform could not start: " + WhatFailed(error);
        const std::string line = std::string(brisk::FailureLinePrefix) + what + "\r\n";
        DWORD written = 0;
        ::WriteFile(::GetStdHandle(STD_ERROR_HANDLE), line.data(), static_cast<DWORD>(line.size()),
                    &written, nullptr);
        const brisk::win32::Win32Services services;
        brisk::win32::RememberLogFile(brisk::DebugLogFile(services));
        brisk::win32::WriteFailureLine(what);
    } catch (...) {
        // No memory for the line: the exit code alone tells.
    }
}

// The platform's whole life around the program's start; returns the code the process ends with.
int RunProgramOnPlatform(int argc, char** argv) noexcept {
    try {
        const brisk::Platform platform = MakePlatform();
        brisk::win32::RememberLogFile(brisk::DebugLogFile());
        try {
            return brisk::ProgramStart(argc, argv);
        } catch (...) {
            return brisk::Application->ReportEscapedError(std::current_exception());
        }
    } catch (...) {
        ReportPlatformNotStarted(std::current_exception());
        return brisk::TApplication::ExitCodeOnEscapedError;
    }
}

} // namespace

// The handlers above are installed before anything can throw, so the runtime's default handler
// never runs. Defining it here keeps that default (and the type-name demangler it pulls in,
// about 48 KiB) out of the executable.
namespace __gnu_cxx {
void __verbose_terminate_handler() {
    FailNow("terminate called");
}
} // namespace __gnu_cxx

// A call of a pure virtual function: an object used while it is being made or destroyed. Both
// of the runtime's functions are defined here, so that its member defining them is never linked.
extern "C" void __cxa_pure_virtual() {
    FailNow("pure virtual method called");
}
extern "C" void __cxa_deleted_virtual() {
    FailNow("deleted virtual method called");
}

// Every exit() of the process comes here first, the program's own as well as main's: the link
// wraps the runtime's exit (see the Win32 back end's CMakeLists.txt). The end line is made with
// the code while memory can still be had; the runtime's exit then runs the static objects'
// destructors, the end line's last, and ends the process with `code`.
extern "C" [[noreturn]] void __real_exit(int code);
extern "C" [[noreturn]] void __wrap_exit(int code) {
    try {
        const std::string line = brisk::EndLine(code);
        endLineLength = line.copy(endLine.data(), endLine.size());
    } catch (...) {
        // No memory for the line: the process still ends with its code.
    }
    __real_exit(code);
}

int main(int argc, char** argv) {
    std::exit(RunProgramOnPlatform(argc, argv));
}
