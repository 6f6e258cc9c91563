/*
 * Turns the command line into a SoakOptions by walking it as pairs of name and value. Each option
 * name leads to a setter that writes straight into one field of the result, so an option not given
 * keeps the struct's default. Numbers go through one strict parser, and each rejection is a
 * std::invalid_argument whose message ends with the usage text.
 */
#include "soak_options.h"

#include <functional>
#include <map>
#include <stdexcept>

namespace soak {
namespace {

constexpr const char* kUsage =
    "usage: soak_driver --app COUNTING_APP.exe [--hold-ms N] [--pairs N] [--double-clicks N]\n"
    "         [--warmup-hold-ms N] [--warmup-pairs N] [--warmup-double-clicks N]\n"
    "         [--gdi-tolerance N] [--user-tolerance N] [--private-tolerance-kib N]\n"
    "         [--heap-tolerance-kib N]";

// std::stol stops at the first character it can't use, so the count of characters read is compared
// with the length: "12x" gives 12 with 2 of 3 read and is refused. Empty or overflowing text makes
// it throw, which leaves value at -1 and ends in the same message.
long NonNegative(const std::string& name, const std::string& text) {
    std::size_t used = 0;
    long value = -1;
    try {
        value = std::stol(text, &used);
    } catch (const std::exception&) {
    }
    if (value < 0 || used != text.size())
        throw std::invalid_argument(name + " wants a whole number >= 0, not '" + text + "'\n" +
                                    kUsage);
    return value;
}

} // namespace

SoakOptions ParseOptions(int argc, char** argv) {
    SoakOptions o;
    using Setter = std::function<void(const std::string&, const std::string&)>;
    // The setters hold references into o, so they must not be used after ParseOptions returns.
    auto ms = [](std::chrono::milliseconds& field) {
        return [&field](const std::string& n, const std::string& v) {
            field = std::chrono::milliseconds(NonNegative(n, v));
        };
    };
    auto number = [](long& field) {
        return [&field](const std::string& n, const std::string& v) { field = NonNegative(n, v); };
    };
    const std::map<std::string, Setter> setters = {
        {"--app", [&](const std::string&, const std::string& v) { o.app = v; }},
        {"--hold-ms", ms(o.run.hold)},
        {"--pairs", number(o.run.pairs)},
        {"--double-clicks", number(o.run.doubleClicks)},
        {"--warmup-hold-ms", ms(o.warmUp.hold)},
        {"--warmup-pairs", number(o.warmUp.pairs)},
        {"--warmup-double-clicks", number(o.warmUp.doubleClicks)},
        {"--gdi-tolerance", number(o.gdiTolerance)},
        {"--user-tolerance", number(o.userTolerance)},
        {"--private-tolerance-kib", number(o.privateToleranceKib)},
        {"--heap-tolerance-kib", number(o.heapToleranceKib)},
    };
    // A name at the end without a value is refused, and a repeated option overwrites the earlier
    // value.
    for (int i = 1; i < argc; i += 2) {
        const auto setter = setters.find(argv[i]);
        if (setter == setters.end() || i + 1 >= argc)
            throw std::invalid_argument(std::string("unexpected argument '") + argv[i] + "'\n" +
                                        kUsage);
        setter->second(argv[i], argv[i + 1]);
    }
    if (o.app.empty()) throw std::invalid_argument(std::string("--app is required\n") + kUsage);
    return o;
}

} // namespace soak
