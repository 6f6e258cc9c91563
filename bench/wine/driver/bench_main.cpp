// Measures programs with the spin window side by side under Wine, in turns so that a change in
// the machine's load falls on all of them alike, and prints one JSON line per launch:
//
//   bench_driver [--runs N] [--clicks N] [--title TEXT] [--wake-ups LOG [--idle S]]
//                NAME=PROGRAM.exe ...
//
// With --wake-ups, the first program is then started once more with its wake-ups written to the
// diagnostic log LOG (a Windows path), left idle S seconds (default 60) and its up arrow held for
// 3 seconds; one JSON line gives the times of both phases, which the log's lines fall between.
//
// Each program is first launched once untimed, so that no figure includes a cold file cache.
// A launch that fails is reported as {"error": ...} and the others go on (exit code 3).
// Figures only: nothing here passes or fails on a time.
#include "launch_measure.h"
#include "remote/flags.h"
#include "wake_up_measure.h"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Options {
    int runs = 5;
    int clicks = 20;
    std::wstring title = L"Form1";
    std::string wakeUpLog;
    int idleSeconds = 60;
    std::vector<std::pair<std::string, std::string>> programs; // name, path
};

Options Parse(int argc, char** argv) {
    const remote::Flags flags(argc, argv, {"--runs", "--clicks", "--title", "--wake-ups", "--idle"},
                              true);
    Options o;
    o.runs = static_cast<int>(flags.Count("--runs", o.runs));
    o.clicks = static_cast<int>(flags.Count("--clicks", o.clicks));
    const std::string title = flags.Text("--title", "Form1");
    o.title.assign(title.begin(), title.end());
    o.wakeUpLog = flags.Text("--wake-ups");
    o.idleSeconds = static_cast<int>(flags.Count("--idle", o.idleSeconds));
    for (const std::string& arg : flags.Others()) {
        const auto eq = arg.find('=');
        if (eq == std::string::npos || eq == 0)
            throw std::invalid_argument("unexpected argument '" + arg + "'");
        o.programs.emplace_back(arg.substr(0, eq), arg.substr(eq + 1));
    }
    if (o.programs.empty() || o.runs < 1 || o.clicks < 1)
        throw std::invalid_argument("usage: bench_driver [--runs N] [--clicks N] [--title TEXT] "
                                    "[--wake-ups LOG [--idle S]] "
                                    "NAME=PROGRAM.exe ...");
    return o;
}

// How long the wake-up measure holds an arrow.
constexpr std::chrono::milliseconds kHold{3000};

void Print(const nlohmann::json& line) {
    std::printf("%s\n",
                line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
}

nlohmann::json Figures(const std::string& name, int run, const bench::LaunchFigures& f) {
    return {{"program", name},
            {"run", run},
            {"launch_ms", f.launchMs},
            {"round_trip_ms", f.roundTripMs},
            {"release_to_text_ms", f.releaseToTextMs},
            {"discarded", f.discarded},
            {"peak_working_set", f.peakWorkingSet},
            {"peak_pagefile", f.peakPagefile},
            {"private_bytes", f.privateBytes},
            {"exit_code", f.exitCode}};
}

} // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    try {
        const Options o = Parse(argc, argv);
        int failed = 0;
        for (int run = 0; run <= o.runs; ++run) {
            for (const auto& [name, path] : o.programs) {
                try {
                    // Run 0 warms the file cache and is not reported.
                    const auto figures = bench::MeasureLaunch(path, o.title, run ? o.clicks : 2);
                    if (run) Print(Figures(name, run, figures));
                } catch (const std::runtime_error& error) {
                    ++failed;
                    Print({{"program", name}, {"run", run}, {"error", error.what()}});
                }
            }
        }
        if (!o.wakeUpLog.empty()) {
            const auto& [name, path] = o.programs.front();
            try {
                const bench::WakeUpPhases p = bench::MeasureWakeUps(
                    path, o.title, o.wakeUpLog, std::chrono::seconds(o.idleSeconds), kHold);
                Print({{"program", name},
                       {"wake_ups",
                        {{"idle_from", p.idleFrom},
                         {"idle_to", p.idleTo},
                         {"hold_from", p.holdFrom},
                         {"hold_to", p.holdTo},
                         {"steps", p.after - p.before}}}});
            } catch (const std::runtime_error& error) {
                ++failed;
                Print({{"program", name}, {"wake_ups_error", error.what()}});
            }
        }
        return failed ? 3 : 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench_driver: %s\n", error.what());
        return 1;
    }
}
