// What the core asks of the system beside its windows: the pointer, the locale, resources, text
// measuring, message boxes, files and the process.
#pragma once

#include "brisk/types.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brisk {

class TForm;

enum class MessageBoxButtons { Ok, OkCancel };
enum class MessageBoxIcon { None, Error };
enum class MessageBoxResult { Ok, Cancel };

struct MessageBoxRequest {
    TForm* Owner = nullptr;
    std::string Title;
    std::string Text;
    MessageBoxButtons Buttons = MessageBoxButtons::Ok;
    MessageBoxIcon Icon = MessageBoxIcon::None;
};

class SystemServices {
  public:
    virtual ~SystemServices() = default;

    // The pointer's screen position; nullopt when the system cannot say (the input desktop is
    // switched).
    virtual std::optional<TPoint> CursorPos() const = 0;
    // Read through brisk::ThousandSeparator(), which keeps it until the settings change; throws
    // when the system cannot say.
    virtual std::string ThousandSeparator() const = 0;
    virtual std::optional<std::string> FindResource(std::string_view name) const = 0;
    // The size of one line of text in the controls' font.
    virtual TSize MeasureText(std::string_view utf8) const = 0;
    virtual std::string LineBreak() const = 0;
    virtual MessageBoxResult ShowMessageBox(const MessageBoxRequest& request) = 0;

    // Appends `bytes` to the file at `utf8Path`, creating it if needed; false when that fails.
    virtual bool AppendToFile(const std::string& utf8Path, std::string_view bytes) = 0;

    // The process.
    virtual std::string ExecutablePath() const = 0;
    virtual std::vector<std::string> CommandLineArguments() const = 0;
    virtual std::optional<std::string> EnvironmentVariable(std::string_view name) const = 0;
    // Ends the process at once with `exitCode`. A back end that cannot end the process (the
    // headless one) records the code; the application then terminates its loop.
    virtual void Halt(int exitCode) = 0;
};

} // namespace brisk
