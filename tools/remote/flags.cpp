// A driver's flags read from its command line and checked against the flags it knows.
#include "remote/flags.h"

#include <algorithm>

namespace remote {
namespace {

// The value of flag `name` read from `text` by `read`, which must take all of it and give no
// negative value.
template <class Value, class Read>
Value Parse(const std::string& name, const std::string& text, const char* wanted, Read read) {
    std::size_t used = 0;
    // Stays negative if read throws, so empty text, where used matches the size 0, is still
    // refused. The text 12x fails on the size: 2 characters used of 3.
    Value value = -1;
    try {
        value = read(text, &used);
    } catch (const std::logic_error&) {
    }
    if (used != text.size() || value < 0)
        throw FlagError(name + " wants " + wanted + " >= 0, not '" + text + "'");
    return value;
}

} // namespace

Flags::Flags(int argc, char** argv, std::initializer_list<const char*> known, bool othersAllowed) {
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        if (name.rfind("--", 0) != 0) {
            if (!othersAllowed) throw FlagError("unexpected argument " + name);
            others_.push_back(name);
            continue;
        }
        if (std::none_of(known.begin(), known.end(), [&](const char* k) { return name == k; }))
            throw FlagError("unknown option " + name);
        if (i + 1 >= argc) throw FlagError("no value for " + name);
        // Takes the next argument as it stands, even one that starts with two dashes, and steps
        // past it; a repeated flag keeps its last value.
        values_[name] = argv[++i];
    }
}

std::string Flags::Text(const std::string& name, const std::string& fallback) const {
    const auto found = values_.find(name);
    return found == values_.end() ? fallback : found->second;
}

long long Flags::Count(const std::string& name, long long fallback) const {
    const auto found = values_.find(name);
    if (found == values_.end()) return fallback;
    return Parse<long long>(
        name, found->second, "a whole number",
        [](const std::string& t, std::size_t* used) { return std::stoll(t, used); });
}

double Flags::Number(const std::string& name, double fallback) const {
    const auto found = values_.find(name);
    if (found == values_.end()) return fallback;
    return Parse<double>(
        name, found->second, "a number",
        [](const std::string& t, std::size_t* used) { return std::stod(t, used); });
}

} // namespace remote
