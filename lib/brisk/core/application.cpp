// The application object's work: forms made from their definitions, the loop run, the session's
// end, and the error box for what escapes a handler.
#include "brisk/application.h"

#include "brisk/debug_log.h"
#include "brisk/errors.h"
#include "brisk/file_name.h"
#include "brisk/platform.h"

namespace brisk {

TApplication* Application = nullptr;
bool RequireDerivedFormResource = false;

namespace {
std::string UpperAscii(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}
} // namespace

TApplication::~TApplication() {
    // Forms go first, while the application they report to is still whole.
    DestroyComponents();
}

void TApplication::Initialize() {
    if (!HasWindowing() || !HasServices())
        throw Error("No windowing back end is installed; the application cannot start.");
    Windowing().LoadApplicationIcon("MAINICON");
    initialized_ = true;
}

void TApplication::InitializeForm(TForm& form) {
    const std::string className = form.ClassName();
    const std::string resourceName = UpperAscii(className);
    const auto definition = Services().FindResource(resourceName);
    if (definition) {
        form.LoadDefinition(resourceName, *definition);
    } else if (RequireDerivedFormResource && className != "TForm") {
        throw ResourceNotFound("Form resource " + className +
                               " not found. For resourceless forms CreateNew constructor must be "
                               "used. See the global variable RequireDerivedFormResource.");
    }
    if (!mainForm_) mainForm_ = &form;
}

void TApplication::FormDestroyed(const TForm& form) {
    if (mainForm_ != &form) return;
    mainForm_ = nullptr;
    // Nothing is left for the person to close: the program ends rather than run on unseen.
    Terminate();
}

void TApplication::EndSession(bool ending) {
    if (!ending) return;
    EndEveryPress();
    // The loop ends, and so does any box of the library's: nobody is left to answer it.
    Terminate();
    // This event's own work is one. Another beneath it (a handler waiting in a box of its own) is
    // not torn down under its feet: it has nothing left to finish, and the process ends all the
    // same before the system may cut it off.
    if (EventScope::WorksUnderWay() == 1) DestroyComponents();
    HaltProgram(ExitCodeAtSessionEnd);
}

// The one place where a press ends before a box of the library's takes the input (and before the
// session's end): a held button must not go on repeating behind the box, nor hold the mouse.
void TApplication::EndEveryPress() {
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto* form = dynamic_cast<TForm*>(&Component(i))) form->EndMode();
}

MessageBoxResult TApplication::ShowErrorBox(TForm* owner, std::string text,
                                            MessageBoxButtons buttons) {
    EndEveryPress();
    return Services().ShowMessageBox({.Owner = owner,
                                      .Title = Title(),
                                      .Text = std::move(text),
                                      .Buttons = buttons,
                                      .Icon = MessageBoxIcon::Error});
}

void TApplication::Run() {
    if (!mainForm_) return;
    mainForm_->Show();
    if (!terminated_) Windowing().RunMessageLoop(*this);
}

void TApplication::Terminate() {
    terminated_ = true;
    if (HasWindowing()) Windowing().WakeForTermination();
}

std::string TApplication::Title() const {
    if (!title_.empty() || !HasServices()) return title_;
    return ExecutableStem(Services().ExecutablePath());
}

std::string TApplication::ReportText(const std::string& message) const {
    std::string text = message;
    if (text.empty() || text.back() != '.') text += '.';
    const std::string br = HasServices() ? Services().LineBreak() : "\n";
    return text + br + br + "Press OK to ignore and risk data corruption." + br +
           "Press Cancel to kill the program.";
}

void TApplication::HandleException(std::exception_ptr error) {
    const std::string message = DescribeException(error);
    try {
        WriteDebugLogLine("Error in an event handler: " + message);
        if (ShowErrorBox(mainForm_, ReportText(message), MessageBoxButtons::OkCancel) ==
            MessageBoxResult::Cancel) {
            // Killing the program is a failure, and its exit code says so.
            HaltProgram(ExitCodeOnCancel);
            Terminate();
        }
    } catch (...) {
        // The report itself failed (no back end, no memory); the loop goes on regardless.
    }
}

int TApplication::ReportEscapedError(std::exception_ptr error) noexcept {
    try {
        const std::string message = DescribeException(error);
        WriteDebugLogLine("Error that ended the program: " + message);
        if (!terminated_) ShowErrorBox(nullptr, message, MessageBoxButtons::Ok);
    } catch (...) {
        // The report itself failed; the program ends with the same code regardless.
    }
    return ExitCodeOnEscapedError;
}

std::string DescribeException(std::exception_ptr error) {
    try {
        if (error) std::rethrow_exception(error);
        return "Unknown error";
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "Unknown error";
    }
}

void ReportCurrentException() noexcept {
    if (Application) Application->HandleException(std::current_exception());
}

} // namespace brisk
