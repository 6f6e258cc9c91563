// The library's exceptions, each with the message it was given.
#include "brisk/errors.h"

namespace brisk {

Error::Error(std::string message)
    : message_(std::make_shared<const std::string>(std::move(message))) {}

Error::Error(const char* message) : Error(std::string(message ? message : "")) {}

const char* Error::what() const noexcept {
    return message_->c_str();
}

} // namespace brisk
