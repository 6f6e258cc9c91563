// The counting program started, clicked, held and closed with real input, and its counts and
// resources read.
#include "counting_app_driver.h"

#include "brisk/repeat_schedule.h"
#include "remote/deadline.h"
#include "remote/error.h"
#include "remote/input.h"
#include "remote/process.h"
#include "remote/window.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <thread>

namespace soak {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

constexpr auto kAnswerTimeout = seconds(20);
// A program that handles no click for this long has stopped.
constexpr auto kStallTimeout = seconds(60);
// Two points on one arrow this far apart never make a double click (the system allows a few
// pixels).
constexpr LONG kPointsApart = 20;
// Clicks are sent in batches; at most this many steps are left waiting in the program's queue.
constexpr long kPairsPerBatch = 10;
constexpr long kDoubleClicksPerBatch = 5;
constexpr long kStepsInFlight = 40;
// Every so many clicks, one is taken apart to see what its presses do one by one.
constexpr long kProbeEveryPairs = 1000;
constexpr long kProbeEveryDoubleClicks = 100;

} // namespace

CountingAppDriver::CountingAppDriver(const std::string& app, const std::string& probeLibrary,
                                     const std::string& debugLog)
    : process_(app, L"\"--debug-log=" + remote::WindowsPath(debugLog) + L"\""),
      window_(remote::WaitForProgramWindow(L"Soak counter", remote::kProgramStartTimeout,
                                           process_.Id())),
      points_(remote::SpinButtonPoints(window_.spin, kPointsApart)) {
    remote::StartResourceProbe(probeLibrary, window_.process, window_.thread);
    expected_ = Runs();
}

long CountingAppDriver::Runs() const {
    return remote::ReadNumber(window_.label);
}
long CountingAppDriver::Position() const {
    return remote::ReadNumber(window_.edit);
}

long CountingAppDriver::WaitRuns(long atLeast, milliseconds timeout) const {
    long runs = Runs();
    remote::WaitUntil(
        [&] {
            runs = Runs();
            return runs >= atLeast;
        },
        timeout, milliseconds(2));
    return runs;
}

bool CountingAppDriver::WaitCapture(bool held, milliseconds timeout) const {
    return remote::WaitUntil(
        [&] { return (remote::CaptureOf(window_.thread) == window_.spin) == held; }, timeout);
}

long CountingAppDriver::Settle(milliseconds timeout) const {
    WaitRuns(expected_, timeout);
    // The count reaching its number means the last release was handled; one more round trip
    // makes sure no press is still holding the capture.
    if (!WaitCapture(false, kAnswerTimeout)) throw remote::RemoteError("a press never ended");
    return Runs();
}

POINT CountingAppDriver::NextPoint(const POINT (&points)[2]) {
    return points[spot_++ % 2];
}

// After all earlier clicks are counted, a press at the other point must not step by itself (a
// double click's second press would); its release steps.
void CountingAppDriver::ProbePlainPress() {
    if (Settle(kStallTimeout) != expected_) return; // the phase's own check reports it
    const POINT at = NextPoint(points_.up);
    remote::MouseBatch().Down(at).Send();
    EXPECT_TRUE(WaitCapture(true, kAnswerTimeout)) << "a press did not take the mouse capture";
    EXPECT_EQ(Runs(), expected_) << "runs after a single press (no step before its release)";
    remote::MouseBatch().Up(at).Send();
    ++expected_;
    EXPECT_EQ(Settle(kStallTimeout), expected_) << "runs after a single press's release";
}

// A double click's second press steps at once, and its release does not step again.
void CountingAppDriver::ProbeDoubleClick() {
    if (Settle(kStallTimeout) != expected_) return;
    const POINT at = NextPoint(points_.down);
    remote::MouseBatch().Click(at).Down(at).Send();
    const long afterPress = WaitRuns(expected_ + 2, kAnswerTimeout);
    EXPECT_EQ(afterPress, expected_ + 2)
        << "runs after a double click's second press, before its release";
    remote::MouseBatch().Up(at).Send();
    expected_ += 2;
    EXPECT_EQ(Settle(kStallTimeout), expected_)
        << "runs after a double click's release (no second step)";
}

PhaseResult CountingAppDriver::Hold(milliseconds held) {
    PhaseResult result{"hold"};
    const long runs0 = Settle(kStallTimeout);
    const long position0 = Position();
    // Taken in turn like a click's point: a press that follows at the same point within the
    // double-click time would be a double click's second press, which steps at once.
    const POINT at = NextPoint(points_.up);
    const auto start = remote::Clock::now();
    remote::MouseBatch().Down(at).Send();
    EXPECT_TRUE(WaitCapture(true, kAnswerTimeout)) << "the held press did not take the capture";
    const auto pressed = remote::Clock::now();
    std::this_thread::sleep_until(pressed + held);
    remote::MouseBatch().Up(at).Send();
    result.heldMs = remote::MillisSince(pressed);
    EXPECT_TRUE(WaitCapture(false, kAnswerTimeout)) << "the held press never ended";
    result.runs = Runs() - runs0;
    result.positionChange = Position() - position0;
    result.ms = remote::MillisSince(start);
    // How many steps a hold gives depends on the timers; that each step ran the handler exactly
    // once does not: the count and the position moved together.
    result.expectedRuns = result.positionChange;
    result.scheduleRepeats = static_cast<long>(
        brisk::RepeatSchedule::RepeatsWithin(milliseconds(static_cast<long long>(result.heldMs))));
    EXPECT_EQ(result.runs, result.positionChange) << "hold: handler runs against steps";
    EXPECT_GE(result.runs, 1) << "hold: the release of a held arrow did not step";
    expected_ = runs0 + result.runs;
    return result;
}

// Sends `count` clicks of one kind in batches, with a probe of one click taken apart every so
// many, and checks that the handler ran `steps` times for each and the position moved with it.
PhaseResult CountingAppDriver::Clicks(const ClickKind& kind, long count) {
    PhaseResult result{kind.name};
    const long runs0 = Settle(kStallTimeout);
    const long position0 = Position();
    const auto start = remote::Clock::now();
    for (long sent = 0; sent < count;) {
        if (sent % kind.probeEvery == 0) {
            (this->*kind.probe)();
            ++sent;
            continue;
        }
        const long n =
            std::min({kind.perBatch, count - sent, kind.probeEvery - sent % kind.probeEvery});
        remote::MouseBatch batch;
        for (long i = 0; i < n; ++i)
            (this->*kind.add)(batch);
        batch.Send();
        sent += n;
        expected_ += kind.steps * n;
        if (WaitRuns(expected_ - kStepsInFlight, kStallTimeout) < expected_ - kStepsInFlight) {
            ADD_FAILURE() << kind.name << ": the program stopped counting after " << sent;
            break;
        }
    }
    result.runs = Settle(kStallTimeout) - runs0;
    result.ms = remote::MillisSince(start);
    result.positionChange = Position() - position0;
    result.expectedRuns = kind.steps * count;
    EXPECT_EQ(result.runs, kind.steps * count) << kind.name << ": handler runs";
    EXPECT_EQ(result.positionChange, kind.direction * kind.steps * count)
        << kind.name << ": position change";
    expected_ = runs0 + result.runs;
    return result;
}

void CountingAppDriver::AddPair(remote::MouseBatch& batch) {
    batch.Click(NextPoint(points_.up));
}

void CountingAppDriver::AddDoubleClick(remote::MouseBatch& batch) {
    const POINT at = NextPoint(points_.down);
    batch.Click(at).Click(at);
}

PhaseResult CountingAppDriver::Pairs(long pairs) {
    return Clicks({"press and release pairs", kPairsPerBatch, kProbeEveryPairs, 1, +1,
                   &CountingAppDriver::ProbePlainPress, &CountingAppDriver::AddPair},
                  pairs);
}

PhaseResult CountingAppDriver::DoubleClicks(long doubleClicks) {
    return Clicks({"double clicks", kDoubleClicksPerBatch, kProbeEveryDoubleClicks, 2, -1,
                   &CountingAppDriver::ProbeDoubleClick, &CountingAppDriver::AddDoubleClick},
                  doubleClicks);
}

remote::GuiObjects CountingAppDriver::GuiObjects() const {
    remote::Sync(window_.form);
    return remote::CountGuiObjects(process_.Handle(), process_.Id());
}

remote::MemoryFigures CountingAppDriver::Memory() const {
    remote::Sync(window_.form);
    return remote::MeasureMemory(process_.Handle());
}

long long CountingAppDriver::HeapBytesInUse() const {
    remote::Sync(window_.form);
    return remote::HeapBytesInUse(process_.Id());
}

std::optional<DWORD> CountingAppDriver::Close() {
    ::PostMessageW(window_.form, WM_CLOSE, 0, 0);
    return process_.WaitExit(remote::kProgramExitTimeout);
}

} // namespace soak
