// The commands of an automation script and the state they share while one script runs.
#pragma once

#include "app_window.h"
#include "script.h"

namespace automation {

class Session {
  public:
    Session();
    // Runs one command; prints its result line. Throws std::runtime_error when the script
    // cannot go on (unknown command, no window, the program does not answer).
    void Run(const Words& words);

  private:
    double Now() const;
    double SinceOrigin() const { return Now() - origin_; }
    const AppWindow& App() const;
    POINT PointOf(const std::string& name) const;

    void WaitWindow(const Words& args);
    void Text(const Words& args);
    void Rect(const Words& args);
    void Focus(const Words& args);
    void Thousands(const Words& args);
    void Move(const Words& args);
    void Press(const Words& args);
    void Release(const Words& args);
    void Click(const Words& args);
    void DoubleClickAt(const Words& args);
    void KeyPress(const Words& args);
    void KeyRepeat(const Words& args);
    void TypeText(const Words& args);
    void PostChars(const Words& args);
    void Sample(const Words& args);
    void WaitText(const Words& args);
    void Settle(const Words& args);
    void Close(const Words& args);
    void WaitGone(const Words& args);
    void WaitDialogBox(const Words& args);
    void DialogClick(const Words& args);

    LARGE_INTEGER frequency_{};
    double origin_ = 0;
    AppWindow app_;
    bool haveApp_ = false;
    Dialog dialog_;
    std::string command_;
};

} // namespace automation
