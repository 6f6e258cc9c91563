// The library's exceptions: every failure the library reports is one of these.
#pragma once

#include <exception>
#include <memory>
#include <string>

namespace brisk {

// The base of them all. The message is shared between copies, so copying an exception in flight
// cannot fail. (The standard exception classes would do the same with a second implementation of
// std::string, which is most of their size in a statically linked executable.)
class Error : public std::exception {
  public:
    explicit Error(std::string message);
    explicit Error(const char* message);
    const char* what() const noexcept override;

  private:
    std::shared_ptr<const std::string> message_;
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
