#pragma once

#include <utility>

namespace brisk::win32 {

// Sets a flag for one scope and puts the previous value back after (re-entrance guards).
class FlagScope {
  public:
    explicit FlagScope(bool& flag) : flag_(flag), previous_(std::exchange(flag, true)) {}
    ~FlagScope() { flag_ = previous_; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

  private:
    bool& flag_;
    bool previous_;
};

} // namespace brisk::win32
