// The platform's own life: one back end and the application object, made at start and freed at
// the end in reverse order.
#pragma once

#include "brisk/backend.h"

#include <memory>

namespace brisk {

class TApplication;

class Platform {
  public:
    explicit Platform(std::unique_ptr<Backend> backend);
    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

  private:
    std::unique_ptr<Backend> backend_;
    std::unique_ptr<TApplication> application_;
};

// The installed back end; throws Error when there is none.
Backend& CurrentBackend();
bool HasBackend();

// The locale's thousands separator, asked of the back end once and again after SettingsChanged.
// While the system cannot say, there is none, and it is asked again next time: a passing failure
// of the system is no error of the program's.
const std::string& ThousandSeparator();

// Entry point for a back end: the system's settings changed (the locale among them).
void SettingsChanged();

// Ends the process at once with `exitCode`, after the diagnostic log's end line (a back end that
// cannot end the process records the code, and the application then terminates its loop).
void HaltProgram(int exitCode);

// The platform's last line in the diagnostic log, written once the program's own teardown is over
// (or right before the process is ended at once): nothing of the program runs after it.
std::string EndLine(int exitCode);

} // namespace brisk
