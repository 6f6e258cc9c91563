// The one way a driver is configured: flags of the form `--name value` on its command line. A
// driver names the flags it knows with their defaults; an unknown flag, a flag without a value or
// a value that is not what the flag wants is an error that names the flag.
#pragma once

#include <map>
#include <stdexcept>
#include <string>

namespace remote {

class FlagError : public std::invalid_argument {
  public:
    using std::invalid_argument::invalid_argument;
};

class Flags {
  public:
    // Reads `--name value` pairs from argv[1..argc); every name must be in `known`.
    Flags(int argc, char** argv, std::initializer_list<const char*> known);

    bool Has(const std::string& name) const { return values_.count(name) != 0; }
    std::string Text(const std::string& name, const std::string& fallback = {}) const;
    // A whole number >= 0.
    long long Count(const std::string& name, long long fallback) const;
    double Number(const std::string& name, double fallback) const;

  private:
    std::map<std::string, std::string> values_;
};

} // namespace remote
