// The platform's own life: a window system, the system's services and the application object,
// made at start and freed at the end in reverse order.
#pragma once

#include "brisk/event_scope.h"
#include "brisk/system_services.h"
#include "brisk/timer.h"
#include "brisk/window_system.h"

#include <memory>
#include <string>
#include <string_view>

namespace brisk {

class TApplication;

class Platform {
  public:
    // Either part may be missing (a program without a back end); the application then refuses
    // to start.
    Platform(std::unique_ptr<WindowSystem> windows, std::unique_ptr<SystemServices> services);
    // The application and its windows go first, then the window system, then the services. The
    // end line is no part of this: the process entry writes it once nothing of ours runs any more.
    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

  private:
    // Declared first, so destroyed last: what is released during the last events (the windows'
    // own ends among them) has a list to wait in until every window is gone.
    EventScope::Released released_;
    // Outlives the window system, which the last timers' ends may still tell.
    TimerQueue timers_;
    std::unique_ptr<SystemServices> services_;
    std::unique_ptr<WindowSystem> windows_;
    std::unique_ptr<TApplication> application_;
};

// The installed parts; each throws Error when there is none.
WindowSystem& Windowing();
bool HasWindowing();
SystemServices& Services();
bool HasServices();
// The program's timers.
TimerQueue& Timers();

// Entry point for a back end: the time asked for with WindowSystem::WakeAt has come; the timers
// that are due run.
void TimersDue();

// The locale's thousands separator, asked of the services once and again after SettingsChanged.
// While the system cannot say, there is none, and it is asked again next time: a passing failure
// of the system is no error of the program's.
const std::string& ThousandSeparator();

// Entry point for a back end: the system's settings changed (the locale among them).
void SettingsChanged();

// Ends the process at once with `exitCode`, after the diagnostic log's end line (services that
// cannot end the process record the code, and the application then terminates its loop).
void HaltProgram(int exitCode);

// The platform's last line in the diagnostic log, with the code the process ends with: written by
// the process entry once every object of ours is gone, or right before the process is ended at
// once. Nothing of ours runs after it.
std::string EndLine(int exitCode);

// A failure of the process itself (terminate, a pure virtual call, abort, an exception that no
// handler of the process took, such as an access violation) is no end: the log's last line is
// FailureLinePrefix followed by what failed, there is no end line, and the process ends with
// FailureExitCode. No planned end uses that code: it is neither 0, 1 (Cancel, an escaped error)
// nor a code a program commonly returns (-1 gives 255, abort elsewhere gives 3), nor one a shell
// or a runner gives (124 to 127, 128 plus a signal's number), and it fits in a byte, so Wine's
// Unix side, which keeps only the exit code's low byte, reports the same number.
inline constexpr int FailureExitCode = 222;
inline constexpr std::string_view FailureLinePrefix = "The program failed: ";

} // namespace brisk
