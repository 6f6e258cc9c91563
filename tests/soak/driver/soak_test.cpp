// Soak and stress of the library's spin control on the real system: holds an arrow, then makes
// thousands of clicks and double clicks with real input on the counting program, and checks that
// every step ran its handler exactly once and that the program's GDI objects, USER objects and
// private bytes did not grow. Prints its figures as it goes.
//
// The load comes from the environment (tests/soak/soak and the CTest test soak.short set it):
//   SOAK_APP                                      the counting program (required)
//   SOAK_HOLD_MS, SOAK_PAIRS, SOAK_DOUBLE_CLICKS  the run       (default 60000, 10000, 1000)
//   SOAK_WARMUP_HOLD_MS, SOAK_WARMUP_PAIRS, SOAK_WARMUP_DOUBLE_CLICKS
//                                                 the warm-up   (default 1000, 100, 50)
// Growth allowed after the warm-up (first-use caches of the system, nothing per click):
//   SOAK_GDI_TOLERANCE 2, SOAK_USER_TOLERANCE 0, SOAK_PRIVATE_TOLERANCE_KIB 512,
//   SOAK_HEAP_TOLERANCE_KIB 64.
#include "counting_app_driver.h"

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace soak {
namespace {

using std::chrono::milliseconds;

long Setting(const char* name, long fallback) {
    const char* text = std::getenv(name);
    if (!text || !*text) return fallback;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (*end != '\0' || value < 0)
        throw std::invalid_argument(std::string(name) + " wants a whole number >= 0, not '" + text +
                                    "'");
    return value;
}

struct Load {
    milliseconds hold;
    long pairs;
    long doubleClicks;
};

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
    ExpectObjectsKept("GDI", before.gui.gdi, after.gui.gdi, Setting("SOAK_GDI_TOLERANCE", 2));
    ExpectObjectsKept("USER", before.gui.user, after.gui.user, Setting("SOAK_USER_TOLERANCE", 0));
    const auto grown = static_cast<long long>(after.memory.privateBytes) -
                       static_cast<long long>(before.memory.privateBytes);
    const long long heapGrown = after.heapInUse - before.heapInUse;
    std::printf("  growth                   GDI %+ld, USER %+ld, private %+.0f KiB, heap in use "
                "%+lld bytes\n",
                after.gui.gdi - before.gui.gdi, after.gui.user - before.gui.user,
                static_cast<double>(grown) / 1024.0, heapGrown);
    EXPECT_LE(grown, Setting("SOAK_PRIVATE_TOLERANCE_KIB", 512) * 1024LL)
        << "private bytes grew by " << grown / 1024 << " KiB";
    if (before.heapInUse < 0 || after.heapInUse < 0)
        std::printf("  heap in use: not measurable here\n");
    else
        EXPECT_LE(heapGrown, Setting("SOAK_HEAP_TOLERANCE_KIB", 64) * 1024LL)
            << "the heaps' allocated bytes grew by " << heapGrown;
}

TEST(Soak, EveryStepRunsTheHandlerOnceAndNothingGrows) {
    const char* app = std::getenv("SOAK_APP");
    ASSERT_TRUE(app && *app) << "SOAK_APP names no counting program";
    const Load warmUp{milliseconds(Setting("SOAK_WARMUP_HOLD_MS", 1000)),
                      Setting("SOAK_WARMUP_PAIRS", 100), Setting("SOAK_WARMUP_DOUBLE_CLICKS", 50)};
    const Load run{milliseconds(Setting("SOAK_HOLD_MS", 60000)), Setting("SOAK_PAIRS", 10000),
                   Setting("SOAK_DOUBLE_CLICKS", 1000)};

    CountingAppDriver driver(app);
    std::printf("warm-up\n");
    RunLoad(driver, warmUp);
    const Snapshot before = Measure(driver);
    std::printf("soak\n");
    RunLoad(driver, run);
    const Snapshot after = Measure(driver);
    std::printf("resources (%s)\n", before.gui.method.c_str());
    PrintSnapshot("after the warm-up", before);
    PrintSnapshot("at the end", after);
    ExpectNoGrowth(before, after);

    const auto exitCode = driver.Close();
    ASSERT_TRUE(exitCode) << "the program did not end after its window was closed";
    EXPECT_EQ(*exitCode, 0u) << "the program's exit code";
}

} // namespace
} // namespace soak
