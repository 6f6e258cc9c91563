#include "brisk/platform.h"

#include "brisk/application.h"
#include "brisk/debug_log.h"
#include "brisk/errors.h"

#include <optional>
#include <string>
#include <utility>

namespace brisk {

namespace {
Backend* installedBackend = nullptr;
std::optional<std::string> thousandSeparator;
// Whether the end line is written already (by HaltProgram, whose back end may not end the
// process).
bool ended = false;

void WriteEndLine(int exitCode) noexcept {
    if (std::exchange(ended, true)) return;
    try {
        WriteDebugLogLine(EndLine(exitCode));
    } catch (...) {
        // A log that cannot be written is no reason to fail at the very end.
    }
}
} // namespace

Platform::Platform(std::unique_ptr<Backend> backend) : backend_(std::move(backend)) {
    installedBackend = backend_.get();
    thousandSeparator.reset();
    ended = false;
    application_ = std::make_unique<TApplication>();
    Application = application_.get();
}

Platform::~Platform() {
    // The application's forms release their windows while the back end still exists.
    application_.reset();
    Application = nullptr;
    WriteEndLine(0);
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

void HaltProgram(int exitCode) {
    WriteEndLine(exitCode);
    CurrentBackend().Halt(exitCode);
}

std::string EndLine(int exitCode) {
    return "The program ended with exit code " + std::to_string(exitCode);
}

} // namespace brisk
