// One running instance of the counting program, driven with real mouse input. The program counts
// its handler's runs in its caption; the driver knows how many steps its input must give and
// compares (GoogleTest's checks: a failed one lets the run go on). Every phase waits until all its
// input has been handled before it reads the count, so the comparison is exact, and every wait ends
// at a time-out.
#pragma once

#include "remote/input.h"
#include "remote/process.h"
#include "remote/process_resources.h"
#include "remote/program_window.h"

#include <chrono>
#include <optional>
#include <string>

namespace soak {

struct PhaseResult {
    std::string name;
    long expectedRuns = 0; // for a hold: the runs that its position change accounts for
    long runs = 0;         // the handler's runs, as the program counted them
    long positionChange = 0;
    double ms = 0;
    // A hold only: how long the button was held, and the repeats its schedule gives in that time.
    double heldMs = 0;
    long scheduleRepeats = 0;
};

class CountingAppDriver {
  public:
    // Starts the counting program `app` with its diagnostic log in `debugLog` and loads the
    // resource probe `probeLibrary` into it.
    CountingAppDriver(const std::string& app, const std::string& probeLibrary,
                      const std::string& debugLog);

    // Presses the up arrow, holds it for `held`, releases it: every step, the repeats and the one
    // at the release, runs the handler once.
    PhaseResult Hold(std::chrono::milliseconds held);
    // Clicks on the up arrow, each at the other of two points, so that none is a double click:
    // one run each.
    PhaseResult Pairs(long pairs);
    // Double clicks on the down arrow: two runs each, the second at the second press.
    PhaseResult DoubleClicks(long doubleClicks);

    remote::GuiObjects GuiObjects() const;
    remote::MemoryFigures Memory() const;
    // The bytes the program's heaps have allocated, as its resource probe counts them.
    long long HeapBytesInUse() const;
    DWORD ProcessId() const { return process_.Id(); }

    // Closes the window; the exit code if the program ended in time.
    std::optional<DWORD> Close();

  private:
    long Runs() const;
    long Position() const;
    // Waits until the count reaches `atLeast`; the last count read.
    long WaitRuns(long atLeast, std::chrono::milliseconds timeout) const;
    bool WaitCapture(bool held, std::chrono::milliseconds timeout) const;
    // Waits until the program has handled everything sent so far (the count reaches what the
    // input should give, and no press holds the capture); the count then.
    long Settle(std::chrono::milliseconds timeout) const;
    POINT NextPoint(const POINT (&points)[2]);

    void ProbePlainPress();
    void ProbeDoubleClick();

    // One kind of click: how it is batched and probed, and the steps each gives (up or down).
    struct ClickKind {
        const char* name;
        long perBatch;
        long probeEvery;
        long steps;
        long direction;
        void (CountingAppDriver::*probe)();
        void (CountingAppDriver::*add)(remote::MouseBatch&);
    };
    PhaseResult Clicks(const ClickKind& kind, long count);
    void AddPair(remote::MouseBatch& batch);
    void AddDoubleClick(remote::MouseBatch& batch);

    remote::ChildProcess process_;
    remote::ProgramWindow window_;
    remote::SpinPoints points_;
    unsigned spot_ = 0;
    // The count that all input sent so far must give.
    long expected_ = 0;
};

} // namespace soak
