// The program the monkey drives: started, seen from outside after each action, and closed.
#include "program_under_test.h"

#include "remote/deadline.h"
#include "remote/edit_field.h"
#include "remote/error.h"
#include "remote/process_resources.h"
#include "remote/window.h"

namespace monkey {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

// Starts the program, waits until it can take real input, and reads its state from outside. The
// constructor fills window_ with the handles and the process and thread ids that the other methods
// rely on. Observe and Measure keep nothing in the object, while Close posts a request and then
// waits for the process to end.
constexpr auto kForegroundTimeout = seconds(20);

// Reads the control's own style bits, so a shown control counts as visible even while its form is
// hidden, which IsWindowVisible would deny.
ControlState StateOf(HWND form, HWND control) {
    const LONG style = ::GetWindowLongW(control, GWL_STYLE);
    return {remote::ClientRectIn(form, control), (style & WS_VISIBLE) != 0,
            (style & WS_DISABLED) == 0};
}

struct OtherWindows {
    DWORD process;
    HWND form;
    std::wstring titles;
};

BOOL CALLBACK CollectOther(HWND window, LPARAM param) {
    auto& other = *reinterpret_cast<OtherWindows*>(param);
    DWORD process = 0;
    ::GetWindowThreadProcessId(window, &process);
    // Skipped windows return TRUE as well, since FALSE would end the enumeration.
    if (process != other.process || window == other.form || !::IsWindowVisible(window)) return TRUE;
    wchar_t title[256]{};
    ::GetWindowTextW(window, title, 256);
    other.titles += L"[" + remote::ClassOf(window) + L" \"" + title + L"\"]";
    return TRUE;
}

} // namespace

// RECT has no operator== of its own, so this cannot be defaulted; Observation's defaulted
// comparison depends on it.
bool ControlState::operator==(const ControlState& other) const {
    return ::EqualRect(&place, &other.place) && visible == other.visible &&
           enabled == other.enabled;
}

ProgramUnderTest::ProgramUnderTest(const std::string& app, const std::string& probeLibrary,
                                   const std::wstring& debugLog)
    : process_(app, L"\"--debug-log=" + debugLog + L"\"") {
    window_ = remote::WaitForProgramWindow(L"Form1", remote::kProgramStartTimeout, process_.Id());
    remote::StartResourceProbe(probeLibrary, window_.process, window_.thread);
    // Keys go to the foreground window's focus: the program is ready for a person once its
    // window is in front.
    if (!remote::WaitUntil([&] { return ::GetForegroundWindow() == window_.form; },
                           kForegroundTimeout))
        throw remote::RemoteError("the program's window never came to the foreground");
}

// Each value is read by its own call, so they belong to one moment only if the program has settled
// first.
Observation ProgramUnderTest::Observe() const {
    Observation seen;
    seen.field = remote::ReadText(window_.edit);
    seen.caption = remote::ReadText(window_.label);
    seen.fieldState = StateOf(window_.form, window_.edit);
    seen.spinState = StateOf(window_.form, window_.spin);
    OtherWindows other{window_.process, window_.form, {}};
    ::EnumWindows(CollectOther, reinterpret_cast<LPARAM>(&other));
    seen.otherWindows = other.titles;
    seen.spinHasCapture = remote::CaptureOf(window_.thread) == window_.spin;
    const remote::FieldSelection selection = remote::SelectionOf(window_.edit);
    // For the text "12" the selection must run from 0 to 2.
    seen.wholeFieldSelected =
        selection.start == 0 && selection.end == static_cast<int>(seen.field.size());
    const HWND focus = remote::FocusOf(window_.thread);
    seen.focus = focus == window_.edit   ? Focus::Field
                 : focus == window_.spin ? Focus::SpinControl
                                         : Focus::Elsewhere;
    return seen;
}

Resources ProgramUnderTest::Measure() const {
    remote::Sync(window_.form);
    const remote::GuiObjects gui = remote::CountGuiObjects(process_.Handle(), process_.Id());
    // The values fill Resources by position, so reordering its fields would mix up the figures
    // without a compile error.
    return {gui.gdi, gui.user, remote::KernelHandles(process_.Handle(), process_.Id()),
            remote::MeasureMemory(process_.Handle()).privateBytes,
            remote::HeapBytesInUse(process_.Id())};
}

// The message is posted, not sent, so a form slow to close cannot block here past the exit
// time-out.
std::optional<DWORD> ProgramUnderTest::Close() {
    ::PostMessageW(window_.form, WM_CLOSE, 0, 0);
    return process_.WaitExit(remote::kProgramExitTimeout);
}

} // namespace monkey
