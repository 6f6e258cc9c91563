// The system's services on Windows: the pointer, the user's locale, the executable's resources,
// text measured in the controls' font, message boxes, files and the process.
#pragma once

#include "brisk/system_services.h"
#include "handles.h"
#include "win32_api.h"

namespace brisk::win32 {

class Win32Services final : public SystemServices {
  public:
    Win32Services();

    // The font of message boxes, which Windows programs use for their controls.
    HFONT Font() const { return font_.Get(); }

    std::optional<TPoint> CursorPos() const override;
    std::string ThousandSeparator() const override;
    std::optional<std::string> FindResource(std::string_view name) const override;
    TSize MeasureText(std::string_view utf8) const override;
    std::string LineBreak() const override { return "\r\n"; }
    MessageBoxResult ShowMessageBox(const MessageBoxRequest& request) override;
    bool AppendToFile(const std::string& utf8Path, std::string_view bytes) override;
    std::string ExecutablePath() const override;
    std::vector<std::string> CommandLineArguments() const override;
    std::optional<std::string> EnvironmentVariable(std::string_view name) const override;
    [[noreturn]] void Halt(int exitCode) override;

  private:
    UniqueFont font_;
};

} // namespace brisk::win32
