// The library's exceptions: every failure the library reports is one of these.
#pragma once

#include <stdexcept>
#include <string>

namespace brisk {

class Error : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Text that is not a number of the expected kind.
class ConversionError : public Error {
  public:
    using Error::Error;
};

// An operation that the object's current state forbids (for example tying a field twice).
class InvalidOperation : public Error {
  public:
    using Error::Error;
};

// A resource the program needs is not in the executable.
class ResourceNotFound : public Error {
  public:
    using Error::Error;
};

// A stored window definition that cannot be read or applied; the message names the resource and
// the line.
class DefinitionError : public Error {
  public:
    using Error::Error;
};

// A call into the operating system failed; the message names the call.
class SystemError : public Error {
  public:
    using Error::Error;
};

} // namespace brisk
