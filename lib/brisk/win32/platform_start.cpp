// The platform's start on Windows: before main() runs, the Win32 back end is installed and the
// application object exists, so the program's start-up is only its own few calls.
//
// This file is compiled as an object library linked straight into the executable: as a member of
// a static archive nobody references, it would be dropped.
#include "brisk/application.h"
#include "brisk/platform.h"
#include "utf16.h"
#include "win32_api.h"
#include "win32_services.h"
#include "win32_window_system.h"

#include <cstdlib>
#include <exception>
#include <string>

namespace {

// Ends the process with exit code 1, the platform's end line written first.
[[noreturn]] void EndWithFailure() noexcept {
    try {
        brisk::HaltProgram(1);
    } catch (...) {
        // No back end to end the process through: it ends here.
    }
    ::ExitProcess(1);
}

// An exception that escapes start-up (such as "Form resource ... not found" from CreateForm) is
// shown in a message box and ends the process with exit code 1 instead of a crash.
[[noreturn]] void ReportEscapedException() noexcept {
    static bool reporting = false;
    if (reporting) ::ExitProcess(1); // a failure while reporting: no second box
    reporting = true;
    // Once the program's window has closed nobody is there to answer a box: the process ends.
    if (brisk::Application && brisk::Application->Terminated()) EndWithFailure();
    std::string text = "Unknown error";
    std::string title = "Error";
    try {
        if (std::exception_ptr error = std::current_exception())
            text = brisk::DescribeException(error);
        if (brisk::Application) title = brisk::Application->Title();
    } catch (...) {
    }
    ::MessageBoxW(nullptr, brisk::win32::Widen(text).c_str(), brisk::win32::Widen(title).c_str(),
                  MB_OK | MB_ICONERROR | MB_TASKMODAL);
    EndWithFailure();
}

} // namespace

// The handler above is installed before anything can throw, so the runtime's default handler
// never runs. Defining it here keeps that default (and the type-name demangler it pulls in,
// about 48 KiB) out of the executable.
namespace __gnu_cxx {
void __verbose_terminate_handler() {
    ::ExitProcess(1);
}
} // namespace __gnu_cxx

namespace {

brisk::Platform MakePlatform() {
    auto services = std::make_unique<brisk::win32::Win32Services>();
    auto windows = std::make_unique<brisk::win32::Win32WindowSystem>(*services);
    return brisk::Platform(std::move(windows), std::move(services));
}

// Declared in this order: the handler is in place before the platform starts.
const std::terminate_handler previousTerminate = std::set_terminate(&ReportEscapedException);
brisk::Platform platform = MakePlatform();

} // namespace
