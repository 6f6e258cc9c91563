// Failures of the calls that drive another program: each names the call that failed.
#pragma once

#include <stdexcept>
#include <string>

namespace remote {

class RemoteError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Throws RemoteError naming `call` and the system's message for GetLastError().
[[noreturn]] void ThrowLastError(const std::string& call);

} // namespace remote
