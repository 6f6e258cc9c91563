// The system's services without a system, for tests: a locale, resources, a process and message
// boxes whose answers are scripted, and the pointer's position as the simulated mouse left it.
#pragma once

#include "brisk/system_services.h"

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace brisk::headless {

struct RecordedMessageBox {
    std::string title;
    std::string text;
    MessageBoxButtons buttons = MessageBoxButtons::Ok;
    MessageBoxIcon icon = MessageBoxIcon::None;
    bool ownedByForm = false;
    // The program closed it before anyone answered (it was ending): answered OK.
    bool closedByProgram = false;
};

class HeadlessSystem final : public SystemServices {
  public:
    // Text measures 7 pixels a character and 15 high.
    static constexpr int CharWidth = 7;
    static constexpr int LineHeight = 15;

    // ---- Set-up ---------------------------------------------------------------------------
    void SetThousandSeparator(std::string separator) { separator_ = std::move(separator); }
    // Makes the locale unreadable, as when the system's call fails.
    void SetLocaleReadable(bool readable) { localeReadable_ = readable; }
    void AddResource(std::string name, std::string data);
    void SetExecutablePath(std::string path) { executablePath_ = std::move(path); }
    void SetCommandLine(std::vector<std::string> arguments) { arguments_ = std::move(arguments); }
    void SetEnvironmentVariable(std::string name, std::string value);
    // Answers for the next message boxes, in order; after them every box is answered OK.
    void QueueMessageBoxAnswer(MessageBoxResult answer) { answers_.push_back(answer); }
    // Something that happens while the next message box is open, as an event its loop handles,
    // before anyone answers it.
    void WhileNextMessageBoxOpen(std::function<void()> event) { whileOpen_.push_back(event); }
    // Closes the message boxes open now, as the program does when it ends: each is answered OK.
    void CloseOpenMessageBoxes();
    // Whether a box open now disables the form's window: a box it owns, or one with no owner,
    // which is modal to every window of the program (as the Win32 back end's task-modal box).
    bool DisabledByOpenBox(const TForm& form) const;
    // The pointer, as the simulated mouse moves it.
    void SetPointer(TPoint screen) { pointer_ = screen; }
    TPoint Pointer() const { return pointer_; }
    // Makes the pointer's position unreadable, as while the input desktop is switched.
    void SetPointerReadable(bool readable) { pointerReadable_ = readable; }

    // ---- What happened ----------------------------------------------------------------------
    const std::vector<RecordedMessageBox>& MessageBoxes() const { return boxes_; }
    std::optional<int> HaltedWith() const { return haltedWith_; }
    // How often the core asked for the locale's thousands separator.
    int ThousandSeparatorReads() const { return separatorReads_; }

    // ---- SystemServices -----------------------------------------------------------------------
    std::optional<TPoint> CursorPos() const override;
    std::string ThousandSeparator() const override;
    std::optional<std::string> FindResource(std::string_view name) const override;
    TSize MeasureText(std::string_view utf8) const override;
    std::string LineBreak() const override { return "\n"; }
    MessageBoxResult ShowMessageBox(const MessageBoxRequest& request) override;
    bool AppendToFile(const std::string& utf8Path, std::string_view bytes) override;
    std::string ExecutablePath() const override { return executablePath_; }
    std::vector<std::string> CommandLineArguments() const override { return arguments_; }
    std::optional<std::string> EnvironmentVariable(std::string_view name) const override;
    void Halt(int exitCode) override { haltedWith_ = exitCode; }

  private:
    std::string separator_ = ",";
    bool localeReadable_ = true;
    mutable int separatorReads_ = 0;
    std::map<std::string, std::string, std::less<>> resources_;
    std::map<std::string, std::string, std::less<>> environment_;
    std::string executablePath_ = "C:\\Program Files\\Test\\headless.exe";
    std::vector<std::string> arguments_;
    std::deque<MessageBoxResult> answers_;
    std::vector<RecordedMessageBox> boxes_;
    std::deque<std::function<void()>> whileOpen_;
    // The boxes open now, the innermost last: their index in boxes_ and their owner.
    struct OpenBox {
        std::size_t index;
        const TForm* owner;
    };
    std::vector<OpenBox> openBoxes_;
    std::optional<int> haltedWith_;
    TPoint pointer_{};
    bool pointerReadable_ = true;
};

} // namespace brisk::headless
