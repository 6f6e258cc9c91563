// The platform's life: the back end's two halves and the application object, made in order and
// freed in reverse.
#include "brisk/platform.h"

#include "brisk/application.h"
#include "brisk/debug_log.h"
#include "brisk/errors.h"

#include <optional>
#include <string>
#include <utility>

namespace brisk {

namespace {

WindowSystem* installedWindows = nullptr;
SystemServices* installedServices = nullptr;
TimerQueue* installedTimers = nullptr;
std::optional<std::string> thousandSeparator;
// Whether the end line is written already (by HaltProgram, whose services may not end the
// process: the headless ones record the code).
bool ended = false;

} // namespace

Platform::Platform(std::unique_ptr<WindowSystem> windows, std::unique_ptr<SystemServices> services)
    : services_(std::move(services)), windows_(std::move(windows)) {
    EventScope::KeepReleasedIn(&released_);
    installedServices = services_.get();
    installedWindows = windows_.get();
    installedTimers = &timers_;
    thousandSeparator.reset();
    ended = false;
    application_ = std::make_unique<TApplication>();
    Application = application_.get();
}

Platform::~Platform() {
    // The application's forms release their windows while the window system still exists.
    application_.reset();
    Application = nullptr;
    installedWindows = nullptr;
    windows_.reset();
    installedServices = nullptr;
    services_.reset();
    installedTimers = nullptr;
    EventScope::KeepReleasedIn(nullptr);
}

WindowSystem& Windowing() {
    if (!installedWindows) throw Error("No window system is installed.");
    return *installedWindows;
}

bool HasWindowing() {
    return installedWindows != nullptr;
}

SystemServices& Services() {
    if (!installedServices) throw Error("No system services are installed.");
    return *installedServices;
}

bool HasServices() {
    return installedServices != nullptr;
}

TimerQueue& Timers() {
    if (!installedTimers) throw Error("No platform is installed.");
    return *installedTimers;
}

void TimersDue() {
    Timers().RunDue();
}

const std::string& ThousandSeparator() {
    if (!thousandSeparator) {
        try {
            thousandSeparator = Services().ThousandSeparator();
        } catch (const std::exception&) {
            static const std::string none;
            return none;
        }
    }
    return *thousandSeparator;
}

void SettingsChanged() {
    thousandSeparator.reset();
}

void HaltProgram(int exitCode) {
    if (!std::exchange(ended, true)) {
        try {
            WriteDebugLogLine(EndLine(exitCode));
        } catch (...) {
            // A log that cannot be written is no reason to fail at the very end.
        }
    }
    Services().Halt(exitCode);
}

std::string EndLine(int exitCode) {
    return "The program ended with exit code " + std::to_string(exitCode);
}

} // namespace brisk
