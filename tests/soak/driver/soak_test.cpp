// Soak and stress of the library's spin control on the real system: holds an arrow, then makes
// thousands of clicks and double clicks with real input on the counting program, and checks that
// every step ran its handler exactly once and that the program's GDI objects, USER objects and
// private bytes did not grow, and that no count of its GDI objects taken meanwhile caught a
// paint's own objects. Prints its figures as it goes.
//
//   soak_driver --app counting_app.exe --probe resource_probe.dll --debug-log FILE
//               [--hold-ms N] [--pairs N]
//               [--double-clicks N] [--warmup-hold-ms N] [--warmup-pairs N]
//               [--warmup-double-clicks N] [--gdi-tolerance N] [--user-tolerance N]
//               [--private-tolerance-kib N] [--heap-tolerance-kib N] [GoogleTest's own flags]
//
// The run defaults to a held minute, 10000 clicks and 1000 double clicks, the warm-up to 1000 ms,
// 100 and 50. Growth allowed after the warm-up (first-use caches of the system, nothing per click):
// 2 GDI objects, no USER object, 512 KiB of private bytes, 64 KiB of the heaps' blocks.
//
// At the end it closes the program and prints its process's exit code; how the program ended
// (that code and the diagnostic log FILE) is judged by the caller, tests/soak/soak, with the
// harness's one rule for that (tests/e2e/process_endings.py).
#include "counting_app_driver.h"
#include "remote/flags.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <exception>
#include <gtest/gtest.h>
#include <string>
#include <thread>

namespace soak {
namespace {

using std::chrono::milliseconds;

struct Load {
    milliseconds hold;
    long pairs;
    long doubleClicks;
};

struct Options {
    std::string app;
    std::string probe;
    std::string debugLog;
    Load warmUp;
    Load run;
    long gdiTolerance;
    long userTolerance;
    long long privateToleranceKib;
    long long heapToleranceKib;
};

// Set by main from the command line before the test runs.
Options options;

Options ReadOptions(int argc, char** argv) {
    const remote::Flags flags(argc, argv,
                              {"--app", "--probe", "--debug-log", "--hold-ms", "--pairs",
                               "--double-clicks", "--warmup-hold-ms", "--warmup-pairs",
                               "--warmup-double-clicks", "--gdi-tolerance", "--user-tolerance",
                               "--private-tolerance-kib", "--heap-tolerance-kib"});
    const auto count = [&](const char* name, long fallback) {
        return static_cast<long>(flags.Count(name, fallback));
    };
    return {flags.Text("--app"),
            flags.Text("--probe"),
            flags.Text("--debug-log"),
            {milliseconds(count("--warmup-hold-ms", 1000)), count("--warmup-pairs", 100),
             count("--warmup-double-clicks", 50)},
            {milliseconds(count("--hold-ms", 60000)), count("--pairs", 10000),
             count("--double-clicks", 1000)},
            count("--gdi-tolerance", 2),
            count("--user-tolerance", 0),
            flags.Count("--private-tolerance-kib", 512),
            flags.Count("--heap-tolerance-kib", 64)};
}

struct Snapshot {
    remote::GuiObjects gui;
    remote::MemoryFigures memory;
    long long heapInUse;
};

Snapshot Measure(const CountingAppDriver& driver) {
    return {driver.GuiObjects(), driver.Memory(), driver.HeapBytesInUse()};
}

double Kib(unsigned long long bytes) {
    return static_cast<double>(bytes) / 1024.0;
}

void PrintPhase(const PhaseResult& r) {
    std::printf("  %-24s %7ld runs (expected %ld), position %+ld, %.1f s", r.name.c_str(), r.runs,
                r.expectedRuns, r.positionChange, r.ms / 1000.0);
    if (r.heldMs > 0)
        std::printf("; held about %.0f ms: %ld repeats, the schedule gives %ld for that time",
                    r.heldMs, r.runs - 1, r.scheduleRepeats);
    else if (r.ms > 0)
        std::printf("; %.0f runs/s", r.runs * 1000.0 / r.ms);
    std::printf("\n");
    std::fflush(stdout);
}

void PrintSnapshot(const char* when, const Snapshot& s) {
    std::printf("  %-24s GDI %ld, USER %ld, private %.0f KiB, heap in use %lld bytes (working set "
                "%.0f KiB, peak %.0f KiB)\n",
                when, s.gui.gdi, s.gui.user, Kib(s.memory.privateBytes), s.heapInUse,
                Kib(s.memory.workingSet), Kib(s.memory.peakWorkingSet));
}

// Counts the program's GDI objects every few milliseconds while the soak runs, from a thread of the
// driver's own. A count that falls shows objects that lived only for a moment, which a count
// taken between two of the program's messages never sees (a cache that the system fills on first
// use only rises): the probe counted in the middle of a paint, and the growth measured at the end
// would be noise.
class GdiCountWatch {
  public:
    explicit GdiCountWatch(const CountingAppDriver& driver)
        : sampler_([this, &driver] { Sample(driver); }) {}
    ~GdiCountWatch() { Stop(); }
    GdiCountWatch(const GdiCountWatch&) = delete;
    GdiCountWatch& operator=(const GdiCountWatch&) = delete;

    void Stop() {
        stop_ = true;
        if (sampler_.joinable()) sampler_.join();
    }
    long Samples() const { return samples_; }
    // The first fall seen: the count before it and after it; {-1, -1} if none.
    std::pair<long, long> FirstFall() const { return {fellFrom_, fellTo_}; }
    // Why counting stopped before the soak ended (the probe did not answer); empty if it did not.
    const std::string& Failure() const { return failure_; }

  private:
    void Sample(const CountingAppDriver& driver) {
        try {
            SampleUntilStopped(driver);
        } catch (const std::exception& error) {
            failure_ = error.what();
        }
    }

    void SampleUntilStopped(const CountingAppDriver& driver) {
        long last = -1;
        while (!stop_) {
            const long count = driver.GuiObjects().gdi;
            ++samples_;
            if (count >= 0 && count < last && fellFrom_ < 0) {
                fellFrom_ = last;
                fellTo_ = count;
            }
            last = std::max(last, count);
            std::this_thread::sleep_for(milliseconds(5));
        }
    }

    std::atomic<bool> stop_{false};
    long samples_ = 0;
    long fellFrom_ = -1;
    long fellTo_ = -1;
    std::string failure_;
    std::thread sampler_;
};

void RunLoad(CountingAppDriver& driver, const Load& load) {
    if (load.hold.count() > 0) PrintPhase(driver.Hold(load.hold));
    if (load.pairs > 0) PrintPhase(driver.Pairs(load.pairs));
    if (load.doubleClicks > 0) PrintPhase(driver.DoubleClicks(load.doubleClicks));
}

void ExpectObjectsKept(const char* what, long before, long after, long tolerance) {
    if (before < 0 || after < 0) {
        std::printf("  %s objects: not measurable here\n", what);
        return;
    }
    EXPECT_LE(after - before, tolerance)
        << what << " objects grew from " << before << " to " << after;
}

void ExpectNoGrowth(const Snapshot& before, const Snapshot& after) {
    ExpectObjectsKept("GDI", before.gui.gdi, after.gui.gdi, options.gdiTolerance);
    ExpectObjectsKept("USER", before.gui.user, after.gui.user, options.userTolerance);
    const auto grown = static_cast<long long>(after.memory.privateBytes) -
                       static_cast<long long>(before.memory.privateBytes);
    const long long heapGrown = after.heapInUse - before.heapInUse;
    std::printf("  growth                   GDI %+ld, USER %+ld, private %+.0f KiB, heap in use "
                "%+lld bytes\n",
                after.gui.gdi - before.gui.gdi, after.gui.user - before.gui.user,
                static_cast<double>(grown) / 1024.0, heapGrown);
    EXPECT_LE(grown, options.privateToleranceKib * 1024LL)
        << "private bytes grew by " << grown / 1024 << " KiB";
    if (before.heapInUse < 0 || after.heapInUse < 0)
        std::printf("  heap in use: not measurable here\n");
    else
        EXPECT_LE(heapGrown, options.heapToleranceKib * 1024LL)
            << "the heaps' allocated bytes grew by " << heapGrown;
}

TEST(Soak, EveryStepRunsTheHandlerOnceAndNothingGrows) {
    ASSERT_FALSE(options.app.empty()) << "--app names no counting program";
    ASSERT_FALSE(options.probe.empty()) << "--probe names no resource probe";
    ASSERT_FALSE(options.debugLog.empty()) << "--debug-log names no diagnostic log";
    CountingAppDriver driver(options.app, options.probe, options.debugLog);
    std::printf("warm-up\n");
    RunLoad(driver, options.warmUp);
    const Snapshot before = Measure(driver);
    std::printf("soak\n");
    GdiCountWatch watch(driver);
    RunLoad(driver, options.run);
    watch.Stop();
    const Snapshot after = Measure(driver);
    std::printf("resources (%s)\n", before.gui.method.c_str());
    PrintSnapshot("after the warm-up", before);
    PrintSnapshot("at the end", after);
    ExpectNoGrowth(before, after);
    const auto [from, to] = watch.FirstFall();
    std::printf("  counted while it ran      %ld times, the count %s\n", watch.Samples(),
                from < 0 ? "never fell" : "fell");
    EXPECT_EQ(watch.Failure(), "") << "counting while the soak ran stopped";
    EXPECT_LT(from, 0) << "the GDI count fell from " << from << " to " << to
                       << " while the program ran: the probe counted in the middle of a paint";

    const auto exitCode = driver.Close();
    ASSERT_TRUE(exitCode) << "the program did not end after its window was closed";
    std::printf("soak: the program's process ended with exit code %lu\n",
                static_cast<unsigned long>(*exitCode));
}

} // namespace
} // namespace soak

int main(int argc, char** argv) {
    // GoogleTest takes its own flags out first; the rest are the soak's.
    testing::InitGoogleTest(&argc, argv);
    try {
        soak::options = soak::ReadOptions(argc, argv);
    } catch (const remote::FlagError& error) {
        std::fprintf(stderr, "soak_driver: %s\n", error.what());
        return 2;
    }
    return RUN_ALL_TESTS();
}
