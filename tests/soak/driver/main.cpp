// Soak and stress of the library's spin control on the real system: holds an arrow, then makes
// thousands of clicks and double clicks with real input on the counting program, and checks that
// every step ran its handler exactly once and that the program's GDI objects, USER objects and
// private bytes did not grow. Prints its figures; exit code 0 when every check held, 1 when one
// failed, 2 when its arguments are wrong.
#include "counter_session.h"
#include "remote_error.h"
#include "soak_options.h"

#include <cstdio>
#include <exception>
#include <string>

namespace soak {
namespace {

// Figures of the counting program taken at one moment. A negative object count or heapInUse means
// that the figure could not be measured, and the growth checks skip it; private bytes have no such
// marker and are compared in every run.
struct Snapshot {
    remote::GuiObjects gui;
    remote::MemoryFigures memory;
    long long heapInUse;
};

Snapshot Measure(const CounterSession& session) {
    return {session.GuiObjects(), session.Memory(), session.HeapBytesInUse()};
}

double Kib(unsigned long long bytes) {
    return static_cast<double>(bytes) / 1024.0;
}

// A phase with heldMs above 0 is printed as a hold. Its repeats are runs - 1, because the first
// run belongs to the press itself: 601 runs are 600 repeats. Other phases get a rate, 10000 runs
// in 50000 ms being 200 runs/s, and r.ms is tested first so that the division never has a zero
// divisor.
void PrintPhase(const PhaseResult& r) {
    std::printf("  %-24s %7ld runs (expected %ld), position %+ld, %.1f s", r.name.c_str(), r.runs,
                r.expectedRuns, r.positionChange, r.ms / 1000.0);
    if (r.heldMs > 0)
        std::printf("; held about %.0f ms: %ld repeats, the schedule gives %ld for that time",
                    r.heldMs, r.runs - 1, r.scheduleRepeats);
    else if (r.ms > 0)
        std::printf("; %.0f runs/s", r.runs * 1000.0 / r.ms);
    std::printf("\n");
}

void PrintSnapshot(const char* when, const Snapshot& s) {
    std::printf("  %-24s GDI %ld, USER %ld, private %.0f KiB, heap in use %lld bytes (working set "
                "%.0f KiB, peak %.0f KiB)\n",
                when, s.gui.gdi, s.gui.user, Kib(s.memory.privateBytes), s.heapInUse,
                Kib(s.memory.workingSet), Kib(s.memory.peakWorkingSet));
}

// A part of the load set to 0 is skipped and prints no line, so an option such as --pairs 0 leaves
// that phase out. Failed checks are collected in failures, and the next phase still runs.
void RunLoad(CounterSession& session, const Load& load, Failures& failures) {
    if (load.hold.count() > 0) PrintPhase(session.Hold(load.hold, failures));
    if (load.pairs > 0) PrintPhase(session.Pairs(load.pairs, failures));
    if (load.doubleClicks > 0) PrintPhase(session.DoubleClicks(load.doubleClicks, failures));
}

// The tolerance is inclusive: with 2 allowed, going from 40 to 42 passes and to 43 fails. A drop
// gives a negative difference and passes.
void CheckGrowth(const char* what, long before, long after, long tolerance, Failures& failures) {
    if (before < 0 || after < 0) {
        std::printf("  %s objects: not measurable here\n", what);
        return;
    }
    if (after - before > tolerance)
        failures.Add(std::string(what) + " objects grew from " + std::to_string(before) + " to " +
                     std::to_string(after) + " (allowed: " + std::to_string(tolerance) + ")");
}

void CheckNoGrowth(const Snapshot& before, const Snapshot& after, const SoakOptions& o,
                   Failures& failures) {
    CheckGrowth("GDI", before.gui.gdi, after.gui.gdi, o.gdiTolerance, failures);
    CheckGrowth("USER", before.gui.user, after.gui.user, o.userTolerance, failures);
    // Both figures become signed before the subtraction, so that memory given back shows as
    // negative growth instead of wrapping to a huge number.
    const auto grown = static_cast<long long>(after.memory.privateBytes) -
                       static_cast<long long>(before.memory.privateBytes);
    const long long heapGrown = after.heapInUse - before.heapInUse;
    std::printf("  growth                   GDI %+ld, USER %+ld, private %+.0f KiB, heap in use "
                "%+lld bytes\n",
                after.gui.gdi - before.gui.gdi, after.gui.user - before.gui.user,
                static_cast<double>(grown) / 1024.0, heapGrown);
    // The comparison is in bytes and the message in whole KiB. With 512 KiB allowed the limit is
    // 524288 bytes, so growth of 524289 fails and is reported as 512 KiB.
    if (grown > o.privateToleranceKib * 1024)
        failures.Add("private bytes grew by " + std::to_string(grown / 1024) +
                     " KiB (allowed: " + std::to_string(o.privateToleranceKib) + " KiB)");
    if (before.heapInUse < 0 || after.heapInUse < 0)
        std::printf("  heap in use: not measurable here\n");
    else if (heapGrown > o.heapToleranceKib * 1024)
        failures.Add("the heaps' allocated bytes grew by " + std::to_string(heapGrown) +
                     " (allowed: " + std::to_string(o.heapToleranceKib) + " KiB)");
}

// The first snapshot comes after the warm-up, so what the system allocates on first use is in the
// baseline and not counted as growth. Both snapshots must be taken before Close, while the program
// still runs. Failures from the warm-up count towards the result as well.
int Run(const SoakOptions& options) {
    Failures failures;
    CounterSession session(options.app);
    std::printf("warm-up\n");
    RunLoad(session, options.warmUp, failures);
    const Snapshot before = Measure(session);
    std::printf("soak\n");
    RunLoad(session, options.run, failures);
    const Snapshot after = Measure(session);
    std::printf("resources (%s)\n", before.gui.method.c_str());
    PrintSnapshot("after the warm-up", before);
    PrintSnapshot("at the end", after);
    CheckNoGrowth(before, after, options, failures);
    const auto exitCode = session.Close();
    if (!exitCode)
        failures.Add("the program did not end after its window was closed");
    else
        failures.Equal("the program's exit code", static_cast<long>(*exitCode), 0);
    for (const std::string& failure : failures.List())
        std::printf("FAILED: %s\n", failure.c_str());
    std::printf("%s\n", failures.Any() ? "soak: FAILED" : "soak: passed");
    return failures.Any() ? 1 : 0;
}

} // namespace
} // namespace soak

int main(int argc, char** argv) {
    // Without buffering, progress lines appear at once even when the output goes to a pipe or a
    // file.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    try {
        return soak::Run(soak::ParseOptions(argc, argv));
    } catch (const std::invalid_argument& error) {
        // std::invalid_argument derives from std::exception, so its handler has to stand first;
        // otherwise wrong arguments would end with 1 instead of 2.
        std::fprintf(stderr, "%s\n", error.what());
        return 2;
    } catch (const std::exception& error) {
        std::printf("soak: FAILED: %s\n", error.what());
        return 1;
    }
}
