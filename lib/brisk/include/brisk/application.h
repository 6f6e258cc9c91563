// The application object: start-up, the event loop and the report of handler errors.
#pragma once

#include "brisk/component.h"
#include "brisk/event_scope.h"
#include "brisk/form.h"
#include "brisk/system_services.h"

#include <exception>
#include <string>
#include <type_traits>

namespace brisk {

class TApplication : public TComponent {
  public:
    explicit TApplication(TComponent* owner = nullptr) : TComponent(owner) {}
    ~TApplication() override;
    std::string ClassName() const override { return "TApplication"; }

    // Readies the back end (there must be one) and loads the application icon MAINICON.
    void Initialize();

    // Creates a form of class T owned by the application, stores it in `reference` and loads its
    // stored definition. The first form created becomes the main form.
    template <class T> void CreateForm(T*& reference) {
        static_assert(std::is_base_of_v<TForm, T>, "CreateForm makes forms");
        T& form = CreateOwned<T>();
        reference = &form;
        try {
            InitializeForm(form);
        } catch (...) {
            reference = nullptr;
            DestroyOwned(form);
            throw;
        }
    }

    // Shows the main form and runs the event loop until Terminate.
    void Run();
    void Terminate();
    bool Terminated() const { return terminated_; }

    TForm* MainForm() const { return mainForm_; }
    // The title of message boxes: set by the program, else the executable's file name without
    // directory and extension.
    std::string Title() const;
    void SetTitle(std::string title) { title_ = std::move(title); }

    // Reports an error that escaped an event handler: a message box with OK (go on) and Cancel
    // (end the program at once with ExitCodeOnCancel).
    void HandleException(std::exception_ptr error);
    static constexpr int ExitCodeOnCancel = 1;

    // Reports an error that escaped the program's start: a line in the diagnostic log and, unless
    // the program's window has closed already (nobody is left to answer), a box with OK. Returns
    // the code the program then ends with, ExitCodeOnEscapedError.
    int ReportEscapedError(std::exception_ptr error) noexcept;
    static constexpr int ExitCodeOnEscapedError = 1;

    // The message box text for an error message.
    std::string ReportText(const std::string& message) const;

    // Called by a form as it goes.
    void FormDestroyed(const TForm& form);

    // Entry point for a back end: the system's session ends (`ending`), or an end it announced
    // was called off (nothing changes then). The system ends the process at any moment after
    // this returns, so the program ends in order before: a held button stops, any box of the
    // library's closes (answered OK), the forms and their windows go as at a normal close, and
    // the process ends at once with ExitCodeAtSessionEnd after the diagnostic log's end line.
    // When the end arrives while another event's work waits in a loop of its own (a handler
    // showing a box), the forms are not torn down under that work's feet, but the rest is the
    // same: the hold stops, the boxes close, the end line is written and the process ends before
    // this returns. (Services that cannot end the process record the code; the work beneath then
    // returns and the loop ends.)
    void EndSession(bool ending);
    static constexpr int ExitCodeAtSessionEnd = 0;

  private:
    void InitializeForm(TForm& form);
    void EndEveryPress();
    // The library's error box: every press ends first, then the box shows `text` under the
    // application's title, over `owner` (none: over no window).
    MessageBoxResult ShowErrorBox(TForm* owner, std::string text, MessageBoxButtons buttons);

    bool terminated_ = false;
    bool initialized_ = false;
    TForm* mainForm_ = nullptr;
    std::string title_;
};

// The program's application object, made by the platform before the program's start-up.
extern TApplication* Application;

// When true, creating a form of a class derived from TForm requires a stored definition for it.
extern bool RequireDerivedFormResource;

// The message of an exception, for reports.
std::string DescribeException(std::exception_ptr error);

// Reports the exception being handled through the application, if there is one.
void ReportCurrentException() noexcept;

// The one guard where an event from the system enters our code, in either back end: runs the
// event's work inside an EventScope (what the work destroys is freed once the outermost event has
// returned) and answers with what the work returned. An error that escapes the work is reported,
// never unwound into the system, which then gets `fallback()`'s answer instead.
struct NoAnswer {
    void operator()() const noexcept {}
};
template <class Work, class Fallback = NoAnswer>
auto Deliver(Work&& work, Fallback&& fallback = {}) noexcept -> decltype(work()) {
    EventScope event;
    try {
        // Over once the work has returned or thrown: a report of its error runs after it.
        const EventScope::WorkUnderWay underWay;
        return work();
    } catch (...) {
        ReportCurrentException();
        return fallback();
    }
}

} // namespace brisk
