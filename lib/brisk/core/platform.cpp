#include "brisk/platform.h"

#include "brisk/application.h"
#include "brisk/errors.h"

#include <optional>
#include <string>

namespace brisk {

namespace {
Backend* installedBackend = nullptr;
std::optional<std::string> thousandSeparator;
} // namespace

Platform::Platform(std::unique_ptr<Backend> backend) : backend_(std::move(backend)) {
    installedBackend = backend_.get();
    thousandSeparator.reset();
    application_ = std::make_unique<TApplication>();
    Application = application_.get();
}

Platform::~Platform() {
    // The application's forms release their windows while the back end still exists.
    application_.reset();
    Application = nullptr;
    installedBackend = nullptr;
    backend_.reset();
}

Backend& CurrentBackend() {
    if (!installedBackend) throw Error("No windowing back end is installed.");
    return *installedBackend;
}

bool HasBackend() {
    return installedBackend != nullptr;
}

const std::string& ThousandSeparator() {
    if (!thousandSeparator) {
        try {
            thousandSeparator = CurrentBackend().ThousandSeparator();
        } catch (const std::exception&) {
            static const std::string none;
            return none;
        }
    }
    return *thousandSeparator;
}

void SettingsChanged() {
    thousandSeparator.reset();
}

} // namespace brisk
