// The one way a driver or a test program is configured: flags of the form `--name value` (or
// `--name=value`) on its command line, and switches of the form `--name`. A program names the
// flags and switches it knows; an unknown flag, a flag without a value, a switch given a value or
// a value that is not what the flag wants is an error that names the flag. A flag given twice
// counts with its last value.
#pragma once

#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace remote {

class FlagError : public std::invalid_argument {
  public:
    using std::invalid_argument::invalid_argument;
};

class Flags {
  public:
    // Reads `--name value` pairs from argv[1..argc); every name must be in `known`. An argument
    // that is no flag is one of `Others()` where `othersAllowed`, else an error.
    Flags(int argc, char** argv, std::initializer_list<const char*> known,
          bool othersAllowed = false)
        : Flags(argc, argv, known, std::initializer_list<const char*>{}, othersAllowed) {}
    // The same, with the switches in `switches`.
    Flags(int argc, char** argv, std::initializer_list<const char*> known,
          std::initializer_list<const char*> switches, bool othersAllowed = false);

    bool Has(const std::string& name) const { return values_.count(name) != 0; }
    // Whether the switch `name` was given.
    bool On(const std::string& name) const { return switchesOn_.count(name) != 0; }
    std::string Text(const std::string& name, const std::string& fallback = {}) const;
    // A whole number >= 0.
    long long Count(const std::string& name, long long fallback) const;
    double Number(const std::string& name, double fallback) const;
    const std::vector<std::string>& Others() const { return others_; }

  private:
    std::map<std::string, std::string> values_;
    std::set<std::string> switchesOn_;
    std::vector<std::string> others_;
};

} // namespace remote
