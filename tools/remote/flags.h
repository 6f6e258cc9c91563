// The one way a driver is configured: flags of the form `--name value` on its command line. A
// driver names the flags it knows with their defaults; an unknown flag, a flag without a value or
// a value that is not what the flag wants is an error that names the flag.
#pragma once

#include <map>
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
          bool othersAllowed = false);

    bool Has(const std::string& name) const { return values_.count(name) != 0; }
    std::string Text(const std::string& name, const std::string& fallback = {}) const;
    // A whole number >= 0.
    long long Count(const std::string& name, long long fallback) const;
    double Number(const std::string& name, double fallback) const;
    const std::vector<std::string>& Others() const { return others_; }

  private:
    std::map<std::string, std::string> values_;
    std::vector<std::string> others_;
};

} // namespace remote
