// The monkey: a seeded stream of a person's input and of another program's changes to the field,
// sent to the real program, with the program's rules (rules.h) checked after every action and its
// objects and memory checked for growth after a warm-up; at the end a close must end it.
//
//   monkey --app decades.exe --probe resource_probe.dll --debug-log FILE [--seed N] [--actions N]
//          [--seconds N] [--warmup N]
//
// It stops after --actions actions or --seconds seconds, whichever comes first. The same seed
// gives the same actions: a failure prints the seed, the action's index and the actions before
// it, and `--seed N --actions INDEX` runs them again. The program writes its diagnostic log to
// FILE; how the program ended (its exit code and that log's last line) is judged by the caller,
// tests/monkey/monkey, with the harness's one rule for that (tests/e2e/process_endings.py). The
// last line says whether every rule held, with the program's exit code.
#include "actions.h"
#include "perform.h"
#include "program_under_test.h"
#include "remote/deadline.h"
#include "remote/error.h"
#include "remote/flags.h"
#include "remote/process.h"
#include "remote/text_encoding.h"
#include "remote/window.h"
#include "rules.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>

namespace monkey {
namespace {

using std::chrono::milliseconds;

// The program has settled when nothing of it has changed for this long and no press holds the
// mouse (and the field shows what it must, where that is known); a program that has not settled
// by the time-out is checked as it is.
constexpr auto kQuiet = milliseconds(150);
constexpr auto kSettleTimeout = milliseconds(15000);
constexpr auto kPoll = milliseconds(10);
constexpr auto kHangTimeout = std::chrono::seconds(60);
constexpr long kMeasureEvery = 100;
constexpr std::size_t kHistoryShown = 60;

// Growth allowed after the warm-up: first-use caches of the system, nothing per action.
struct Allowance {
    long gdi = 2;
    long user = 0;
    long kernel = 2;
    unsigned long long privateBytes = 512 * 1024;
    long long heapInUse = 64 * 1024;
};

struct Options {
    std::string app;
    std::string probe;
    std::string debugLog;
    unsigned long long seed = 0;
    long actions = -1;
    double seconds = -1;
    long warmup = 50;
};

// A seed drawn afresh, below 2^63 so that --seed takes it back.
long long RandomSeed() {
    const auto now = static_cast<unsigned long long>(
        std::chrono::steady_clock::now().time_since_epoch().count());
    return static_cast<long long>((std::random_device{}() ^ now) >> 1);
}

Options ParseOptions(int argc, char** argv) {
    const remote::Flags flags(
        argc, argv,
        {"--app", "--probe", "--debug-log", "--seed", "--actions", "--seconds", "--warmup"});
    Options o;
    o.app = flags.Text("--app");
    o.probe = flags.Text("--probe");
    o.debugLog = flags.Text("--debug-log");
    if (o.app.empty() || o.probe.empty() || o.debugLog.empty())
        throw remote::FlagError("usage: monkey --app PROGRAM.exe --probe LIBRARY.dll --debug-log "
                                "FILE [--seed N] [--actions N] [--seconds N] [--warmup N]");
    o.seed = static_cast<unsigned long long>(flags.Count("--seed", RandomSeed()));
    o.actions = static_cast<long>(flags.Count("--actions", -1));
    o.seconds = flags.Number("--seconds", -1);
    o.warmup = static_cast<long>(flags.Count("--warmup", o.warmup));
    if (!flags.Has("--actions") && !flags.Has("--seconds")) o.actions = 300;
    return o;
}

// Asks the program through `ask`, again while it does not answer: a program that the loaded
// machine has not let run for a few seconds counts as hung to the system, and only one that stays
// so for a minute is.
template <class Ask> auto Patiently(Ask ask) {
    const auto end = remote::Clock::now() + kHangTimeout;
    for (;;) {
        try {
            return ask();
        } catch (const remote::RemoteError&) {
            if (remote::Clock::now() >= end) throw;
            std::this_thread::sleep_for(kPoll);
        }
    }
}

Observation Settle(const ProgramUnderTest& program, const std::optional<std::wstring>& expected) {
    Patiently([&] {
        remote::Sync(program.Window().form);
        return 0;
    });
    Observation last = Patiently([&] { return program.Observe(); });
    auto changed = remote::Clock::now();
    const auto end = changed + kSettleTimeout;
    for (;;) {
        std::this_thread::sleep_for(kPoll);
        const Observation now = Patiently([&] { return program.Observe(); });
        if (!(now == last)) {
            last = now;
            changed = remote::Clock::now();
        }
        const bool quiet = remote::Clock::now() - changed >= kQuiet;
        if (quiet && !last.spinHasCapture && (!expected || last.field == *expected)) return last;
        if (remote::Clock::now() >= end) return last;
    }
}

void Print(const Resources& r) {
    std::printf("GDI %ld, USER %ld, kernel handles %ld, private %llu KiB, heap in use %lld bytes",
                r.gdi, r.user, r.kernel, r.privateBytes / 1024, r.heapInUse);
}

// The figures that grew beyond their allowance since `base`, one line each. A figure the system
// does not give (-1) is said so and not compared.
std::vector<std::string> Growth(const Resources& base, const Resources& now) {
    const Allowance allow;
    std::vector<std::string> grown;
    auto check = [&](const char* what, long long from, long long to, long long allowed) {
        if (from < 0 || to < 0)
            std::printf("monkey: %s could not be measured here\n", what);
        else if (to - from > allowed)
            grown.push_back(std::string(what) + " grew from " + std::to_string(from) + " to " +
                            std::to_string(to) + " (allowed " + std::to_string(allowed) + ")");
    };
    check("GDI objects", base.gdi, now.gdi, allow.gdi);
    check("USER objects", base.user, now.user, allow.user);
    check("kernel handles", base.kernel, now.kernel, allow.kernel);
    check("private bytes", static_cast<long long>(base.privateBytes),
          static_cast<long long>(now.privateBytes), static_cast<long long>(allow.privateBytes));
    check("heap bytes in use", base.heapInUse, now.heapInUse, allow.heapInUse);
    return grown;
}

class Run {
  public:
    explicit Run(const Options& options) : options_(options), random_(options.seed) {}
    int Go();

  private:
    bool MoreActions(long done) const;
    // Does one action, waits for the program to settle, checks its rules and, after the warm-up,
    // now and then its figures.
    void Step(const ProgramUnderTest& program, Rules& rules, const Action& action,
              Observation& seen, Resources& base, long index);
    void Fail(long index, const std::vector<std::string>& broken);
    void PrintHistory() const;

    Options options_;
    std::mt19937_64 random_;
    std::deque<std::string> history_;
    // The index of the first action that broke a rule.
    std::optional<long> failure_;
};

bool Run::MoreActions(long done) const {
    return options_.actions < 0 || done < options_.actions;
}

void Run::Step(const ProgramUnderTest& program, Rules& rules, const Action& action,
               Observation& seen, Resources& base, long index) {
    // What can fail to be answered (a change from outside, waiting for its handling) is done the
    // same way again: a text set, a place or a state twice is the same as once.
    Patiently([&] {
        Perform(action, program, rules.SpinWidth());
        return 0;
    });
    const Observation after = Settle(program, rules.ExpectedField(action, seen));
    if (auto broken = rules.Check(action, seen, after); !broken.empty())
        Fail(index, std::move(broken));
    seen = after;
    const long done = index + 1;
    if (done == options_.warmup) {
        base = Patiently([&] { return program.Measure(); });
        std::printf("monkey: after a warm-up of %ld actions: ", options_.warmup);
        Print(base);
        std::printf("\n");
    } else if (done > options_.warmup && done % kMeasureEvery == 0) {
        std::printf("monkey: %ld actions, %ld checks: ", done, rules.Checks());
        Print(Patiently([&] { return program.Measure(); }));
        std::printf("\n");
    }
    std::fflush(stdout);
}

void Run::Fail(long index, const std::vector<std::string>& broken) {
    std::printf("monkey: rules broken at action #%ld (seed %llu):\n", index, options_.seed);
    for (const auto& rule : broken)
        std::printf("  %s\n", rule.c_str());
    if (!failure_) failure_ = index;
}

void Run::PrintHistory() const {
    std::printf("monkey: the actions up to the failure (replay: --seed %llu --actions %ld):\n",
                options_.seed, *failure_ + 1);
    for (const auto& line : history_)
        std::printf("  %s\n", line.c_str());
}

int Run::Go() {
    std::printf("monkey: seed %llu\n", options_.seed);
    std::fflush(stdout);
    const std::wstring log = remote::WindowsPath(options_.debugLog);
    ::DeleteFileW(log.c_str());
    const auto start = remote::Clock::now();
    ProgramUnderTest program(options_.app, options_.probe, log);
    Observation seen = Settle(program, std::nullopt);
    Rules rules(seen);
    Resources base{};
    long done = 0;
    const auto deadline =
        start + std::chrono::duration<double>(options_.seconds < 0 ? 1e9 : options_.seconds);
    for (; MoreActions(done) && remote::Clock::now() < deadline && !failure_; ++done) {
        const Action action = DrawAction(random_);
        history_.push_back("#" + std::to_string(done) + " " + action.Describe());
        if (history_.size() > kHistoryShown) history_.pop_front();
        try {
            Step(program, rules, action, seen, base, done);
        } catch (const std::exception& error) {
            // The program stopped answering or went away: that is a failure of this action.
            Fail(done, {std::string("the program could not be driven on: ") + error.what()});
        }
    }
    long checks = rules.Checks();
    const bool measured = done >= options_.warmup;
    if (measured && !failure_) {
        const Resources end = Patiently([&] { return program.Measure(); });
        std::printf("monkey: at the end: ");
        Print(end);
        std::printf("\n");
        ++checks;
        if (auto grown = Growth(base, end); !grown.empty()) Fail(done, std::move(grown));
    }
    const auto code = program.Close();
    ++checks;
    if (code)
        std::printf("monkey: the program's process ended with exit code %lu\n",
                    static_cast<unsigned long>(*code));
    else
        Fail(done, {"a close ends the program: it did not end"});
    if (failure_) PrintHistory();
    const double seconds = std::chrono::duration<double>(remote::Clock::now() - start).count();
    std::printf("monkey: %s: seed %llu, %ld actions, %ld checks, %.0f s, exit code %s%s\n",
                failure_ ? "a rule broke" : "every rule held", options_.seed, done, checks, seconds,
                code ? std::to_string(*code).c_str() : "none",
                measured ? "" : " (too few actions for the growth check)");
    return failure_ ? 1 : 0;
}

} // namespace
} // namespace monkey

int main(int argc, char** argv) {
    try {
        return monkey::Run(monkey::ParseOptions(argc, argv)).Go();
    } catch (const std::exception& error) {
        std::printf("monkey: could not run: %s\n", error.what());
        return 2;
    }
}
