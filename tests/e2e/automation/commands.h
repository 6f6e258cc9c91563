// The commands of an automation script and the state they share while one script runs.
#pragma once

#include "remote/message_box.h"
#include "remote/program_window.h"
#include "script.h"

#include <nlohmann/json.hpp>

namespace automation {

using Json = nlohmann::ordered_json;

class Session {
  public:
    Session();
    // Runs one command and gives its result. Throws std::runtime_error when the script cannot
    // go on (unknown command, no window, the program does not answer).
    Json Run(const Words& words);

  private:
    double Now() const;
    double SinceOrigin() const { return Now() - origin_; }
    const remote::ProgramWindow& App() const;
    HWND Control(const std::string& name) const;
    POINT PointOf(const std::string& name) const;
    void MoveTo(POINT screen);

    Json WaitWindow(const Words& args);
    Json Text(const Words& args);
    Json Selection(const Words& args);
    Json Rect(const Words& args);
    Json State(const Words& args);
    Json Focus(const Words& args);
    Json Capture(const Words& args);
    Json Thousands(const Words& args);
    Json Pixels(const Words& args);
    Json Move(const Words& args);
    Json Pointer(const Words& args);
    Json Press(const Words& args);
    Json Release(const Words& args);
    Json Click(const Words& args);
    Json DoubleClickAt(const Words& args);
    Json Resize(const Words& args);
    Json TakeCapture(const Words& args);
    Json KeyPress(const Words& args);
    Json KeyRepeat(const Words& args);
    Json TypeText(const Words& args);
    Json PostChars(const Words& args);
    Json PostCodePoint(const Words& args);
    Json Sample(const Words& args);
    Json WaitText(const Words& args);
    Json Settle(const Words& args);
    Json Close(const Words& args);
    Json WaitGone(const Words& args);
    Json WaitDialogBox(const Words& args);
    Json DialogClick(const Words& args);
    // What the system sends at the session's end.
    Json QueryEndSession(const Words& args);
    Json EndSession(const Words& args);
    // The form's window goes away from the person.
    Json Minimise(const Words& args);
    Json ActivateOther(const Words& args);
    // Changes another program makes to a control.
    Json ShowOrHide(const Words& args);
    Json EnableOrDisable(const Words& args);
    Json PlaceControl(const Words& args);
    Json SelectText(const Words& args);
    Json ReplaceSelection(const Words& args);
    Json Clipboard(const Words& args);
    Json Paste(const Words& args);
    Json Undo(const Words& args);

    LARGE_INTEGER frequency_{};
    double origin_ = 0;
    remote::ProgramWindow app_;
    bool haveApp_ = false;
    // Where the pointer was last sent: a press or release without a point happens there.
    POINT pointer_{};
    remote::ShownMessageBox dialog_;
    std::string command_;
};

} // namespace automation
