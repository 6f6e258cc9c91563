// The program the monkey drives, started in a fresh instance with a diagnostic log and a resource
// probe loaded into it, and seen from outside: its controls' texts, places and states, any other
// window it shows, and the objects and memory it holds.
#pragma once

#include "remote/process.h"
#include "remote/program_window.h"

#include <optional>
#include <string>
#include <windows.h>

namespace monkey {

// What a person sees of the program at one moment. Places are in the form's client area.
struct ControlState {
    RECT place{};
    bool visible = false;
    bool enabled = false;
    bool operator==(const ControlState& other) const;
};

enum class Focus { Field, SpinControl, Elsewhere };

struct Observation {
    std::wstring field;
    std::wstring caption;
    ControlState fieldState;
    ControlState spinState;
    // The titles of the program's visible top-level windows other than the form (a message box).
    std::wstring otherWindows;
    // The window holding the mouse capture is the spin control (a press not yet ended).
    bool spinHasCapture = false;
    // Which of the controls has the keyboard focus.
    Focus focus = Focus::Elsewhere;
    // The field's selection spans its whole text (an empty field's caret does).
    bool wholeFieldSelected = false;
    bool operator==(const Observation& other) const = default;
};

// -1 where a figure could not be had.
struct Resources {
    long gdi = -1;
    long user = -1;
    long kernel = -1;
    unsigned long long privateBytes = 0;
    long long heapInUse = -1;
};

class ProgramUnderTest {
  public:
    ProgramUnderTest(const std::string& app, const std::string& probeLibrary,
                     const std::wstring& debugLog);

    const remote::ProgramWindow& Window() const { return window_; }
    Observation Observe() const;
    Resources Measure() const;
    // Closes the form as its close box does; the exit code if the program ended in time.
    std::optional<DWORD> Close();

  private:
    remote::ChildProcess process_;
    remote::ProgramWindow window_;
};

} // namespace monkey
