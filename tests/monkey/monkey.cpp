// The monkey: a seeded stream of a person's input and of another program's changes to the field,
// sent to the real program, with the program's rules (rules.h) checked after every action and its
// objects and memory checked for growth after a warm-up; at the end a close must end it with exit
// code 0 and the diagnostic log's end line.
//
//   monkey --app decades.exe [--probe resource_probe.dll] [--seed N] [--actions N]
//          [--seconds N] [--warmup N] [--log-dir DIR]
//
// It stops after --actions actions or --seconds seconds, whichever comes first. The same seed
// gives the same actions: a failure prints the seed, the action's index and the actions before
// it, and `--seed N --actions INDEX` runs them again. The last line says PASSED or FAILED.
#include "actions.h"
#include "perform.h"
#include "program_under_test.h"
#include "remote/deadline.h"
#include "remote/error.h"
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
    std::string logDir;
    unsigned long long seed = 0;
    long actions = -1;
    double seconds = -1;
    long warmup = 50;
};

[[noreturn]] void Usage(const std::string& problem) {
    throw std::invalid_argument(problem +
                                "\nusage: monkey --app PROGRAM.exe [--probe LIBRARY.dll] [--seed "
                                "N] [--actions N] [--seconds N] [--warmup N] [--log-dir DIR]");
}

std::string Folder(const std::string& path) {
    const auto slash = path.find_last_of("/\\");
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

Options ParseOptions(int argc, char** argv) {
    Options o;
    o.seed =
        std::random_device{}() ^ static_cast<unsigned long long>(
                                     std::chrono::steady_clock::now().time_since_epoch().count());
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        if (i + 1 >= argc) Usage("no value for " + name);
        const std::string value = argv[++i];
        try {
            if (name == "--app")
                o.app = value;
            else if (name == "--probe")
                o.probe = value;
            else if (name == "--log-dir")
                o.logDir = value;
            else if (name == "--seed")
                o.seed = std::stoull(value);
            else if (name == "--actions")
                o.actions = std::stol(value);
            else if (name == "--seconds")
                o.seconds = std::stod(value);
            else if (name == "--warmup")
                o.warmup = std::stol(value);
            else
                Usage("unknown option " + name);
        } catch (const std::logic_error&) {
            Usage("not a number for " + name + ": " + value);
        }
    }
    if (o.app.empty()) Usage("no --app");
    if (o.actions < 0 && o.seconds < 0) o.actions = 300;
    if (o.probe.empty()) o.probe = Folder(argv[0]) + "/resource_probe.dll";
    return o;
}

std::wstring TempFolder() {
    wchar_t path[MAX_PATH]{};
    const DWORD length = ::GetTempPathW(MAX_PATH, path);
    return std::wstring(path, length);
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
    const std::wstring folder =
        options_.logDir.empty() ? TempFolder() : remote::WindowsPath(options_.logDir) + L"\\";
    const std::wstring log =
        folder + L"monkey-" + std::to_wstring(::GetCurrentProcessId()) + L".log";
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
    const std::string endLine = LastLine(log);
    checks += 2;
    if (!code || *code != 0)
        Fail(done, {"a close ends the program with exit code 0: " +
                    (code ? std::to_string(*code) : std::string("it did not end"))});
    else if (endLine != "The program ended with exit code 0")
        Fail(done, {"the diagnostic log ends with the end line: \"" + endLine + "\""});
    ::DeleteFileW(log.c_str());
    if (failure_) PrintHistory();
    const double seconds = std::chrono::duration<double>(remote::Clock::now() - start).count();
    std::printf("monkey: %s seed %llu, %ld actions, %ld checks, %.0f s, exit code %s%s\n",
                failure_ ? "FAILED" : "PASSED", options_.seed, done, checks, seconds,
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
        std::printf("monkey: FAILED: %s\n", error.what());
        return 2;
    }
}
