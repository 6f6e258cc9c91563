// The checks that failed during a run; the run goes on so that one report shows all of them.
#pragma once

#include <string>
#include <vector>

namespace soak {

class Failures {
  public:
    void Add(std::string what) { list_.push_back(std::move(what)); }
    // Adds "what: got A, expected B" when the two differ.
    void Equal(const std::string& what, long actual, long expected) {
        if (actual != expected)
            Add(what + ": got " + std::to_string(actual) + ", expected " +
                std::to_string(expected));
    }
    bool Any() const { return !list_.empty(); }
    const std::vector<std::string>& List() const { return list_; }

  private:
    std::vector<std::string> list_;
};

} // namespace soak
