// One launch measured: the program started, its window awaited, an arrow released until the field's
// new text, and its memory read.
#include "launch_measure.h"

#include "remote/deadline.h"
#include "remote/error.h"
#include "remote/input.h"
#include "remote/process.h"
#include "remote/process_resources.h"
#include "remote/program_window.h"
#include "remote/text_encoding.h"
#include "remote/window.h"

#include <algorithm>
#include <cstdio>

namespace bench {
namespace {

using remote::Clock;
using std::chrono::milliseconds;
using std::chrono::seconds;

constexpr auto kAnswerTimeout = seconds(20);
// A press must be released before the first repeat (300 ms after it) could step; one held longer
// than this before its release is not timed.
constexpr double kLongestPressMs = 200;
// Two points on an arrow this far apart: successive clicks never make a double click.
constexpr LONG kPointsApart = 20;

class ClickTimer {
  public:
    explicit ClickTimer(const remote::ProgramWindow& w) : w_(w) {}

    // One click on the arrow that keeps the number within 0..30; the time from the release to the
    // field's new text, or nothing if the press was held too long to be timed.
    std::optional<double> Click() {
        const POINT at = NextPoint();
        remote::MouseBatch().Down(at).Send();
        const auto pressed = Clock::now();
        if (!remote::WaitUntil([&] { return remote::CaptureOf(w_.thread) == w_.spin; },
                               kAnswerTimeout))
            throw remote::RemoteError("a press did not take the mouse capture; " + State(at));
        const std::wstring before = remote::ReadText(w_.edit);
        const bool timely = remote::MillisSince(pressed) < kLongestPressMs;
        const auto released = Clock::now();
        remote::MouseBatch().Up(at).Send();
        std::wstring after;
        if (!remote::WaitUntil(
                [&] {
                    after = remote::ReadText(w_.edit);
                    return after != before;
                },
                kAnswerTimeout, milliseconds(0)))
            throw remote::RemoteError("the field's text did not change after a click; " +
                                      State(at));
        const double ms = remote::MillisSince(released);
        Follow(after);
        if (!remote::WaitUntil([&] { return remote::CaptureOf(w_.thread) == nullptr; },
                               kAnswerTimeout))
            throw remote::RemoteError("a press never ended");
        if (!timely) return std::nullopt;
        return ms;
    }

  private:
    // What the screen looks like now, for a failure's report.
    std::string State(POINT at) const {
        POINT cursor{};
        ::GetCursorPos(&cursor);
        const HWND under = ::WindowFromPoint(at);
        const HWND capture = remote::CaptureOf(w_.thread);
        const RECT spin = remote::ScreenRect(w_.spin);
        char text[320];
        std::snprintf(
            text, sizeof text,
            "pressed at (%ld,%ld), pointer at (%ld,%ld), spin control at (%ld,%ld)-(%ld,%ld)"
            "; under the point: %s; capture: %s; field: \"%s\"",
            at.x, at.y, cursor.x, cursor.y, spin.left, spin.top, spin.right, spin.bottom,
            under == w_.spin ? "the spin control"
            : under          ? "another window"
                             : "none",
            capture == w_.spin ? "the spin control"
            : capture          ? "another window"
                               : "none",
            remote::Narrow(remote::ReadText(w_.edit)).c_str());
        return text;
    }

    POINT NextPoint() {
        const remote::SpinPoints points = remote::SpinButtonPoints(w_.spin, kPointsApart);
        const auto& button = up_ ? points.up : points.down;
        return button[spot_++ % 2];
    }

    // Turns at the ends of 0..30, where a click would leave the text as it is.
    void Follow(const std::wstring& text) {
        const long value = std::wcstol(text.c_str(), nullptr, 10);
        if (value >= 30) up_ = false;
        if (value <= 0) up_ = true;
    }

    const remote::ProgramWindow& w_;
    bool up_ = true;
    unsigned spot_ = 0;
};

double IdleRoundTrip(HWND edit) {
    std::vector<double> times;
    for (int i = 0; i < 15; ++i) {
        const auto start = Clock::now();
        remote::ReadText(edit);
        times.push_back(remote::MillisSince(start));
    }
    std::nth_element(times.begin(), times.begin() + 7, times.end());
    return times[7];
}

void MeasureRunning(remote::ChildProcess& process, const std::wstring& title, int clicks,
                    LaunchFigures& figures) {
    const remote::ProgramWindow window =
        remote::WaitForProgramWindow(title, remote::kProgramStartTimeout, process.Id());
    remote::Sync(window.form);
    figures.roundTripMs = IdleRoundTrip(window.edit);
    ClickTimer timer(window);
    timer.Click(); // ties the field: the first click also moves the spin control beside it
    for (int i = 0; i < clicks; ++i) {
        if (const auto ms = timer.Click())
            figures.releaseToTextMs.push_back(*ms);
        else
            ++figures.discarded;
    }
    const remote::MemoryFigures memory = remote::MeasureMemory(process.Handle());
    figures.peakWorkingSet = memory.peakWorkingSet;
    figures.peakPagefile = memory.peakPagefile;
    figures.privateBytes = memory.privateBytes;
    ::PostMessageW(window.form, WM_CLOSE, 0, 0);
    if (const auto code = process.WaitExit(remote::kProgramExitTimeout))
        figures.exitCode = static_cast<long>(*code);
}

} // namespace

LaunchFigures MeasureLaunch(const std::string& program, const std::wstring& title, int clicks) {
    LaunchFigures figures;
    const auto start = Clock::now();
    remote::ChildProcess process(program);
    try {
        if (!remote::WaitUntil([&] { return !remote::FindTopLevel(title, process.Id()).empty(); },
                               remote::kProgramStartTimeout))
            throw remote::RemoteError("no window " + remote::Narrow(title));
        figures.launchMs = remote::MillisSince(start);
        MeasureRunning(process, title, clicks, figures);
    } catch (const remote::RemoteError& error) {
        // Say whether the program is still there: under the processor emulator a program now
        // and then dies of a fault in Wine's own code.
        const auto code = process.WaitExit(milliseconds(0));
        char state[64];
        if (code)
            std::snprintf(state, sizeof state, "it ended with code 0x%08lx", *code);
        else
            std::snprintf(state, sizeof state, "it was still running");
        throw remote::RemoteError(std::string(error.what()) + " (" + state + ")");
    }
    return figures;
}

} // namespace bench
