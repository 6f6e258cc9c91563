// The program's wake-ups counted from its diagnostic log over an idle spell and a held arrow.
#include "wake_up_measure.h"

#include "remote/deadline.h"
#include "remote/error.h"
#include "remote/input.h"
#include "remote/process.h"
#include "remote/program_window.h"
#include "remote/window.h"

#include <cwchar>
#include <thread>

namespace bench {

namespace {

using std::chrono::seconds;

long FieldNumber(HWND edit) {
    return std::wcstol(remote::ReadText(edit).c_str(), nullptr, 10);
}

// Waits until the program has nothing left to do from what came before (painting, the tie's
// changes): a message it answers after those.
void Settle(const remote::ProgramWindow& window) {
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    remote::Sync(window.form);
}

} // namespace

WakeUpPhases MeasureWakeUps(const std::string& program, const std::wstring& title,
                            const std::string& logPath, std::chrono::milliseconds idle,
                            std::chrono::milliseconds hold) {
    const std::wstring arguments =
        L"--debug-log=\"" + std::wstring(logPath.begin(), logPath.end()) + L"\" --debug-wake-ups";
    remote::ChildProcess process(program, arguments);
    const remote::ProgramWindow window =
        remote::WaitForProgramWindow(title, remote::kProgramStartTimeout, process.Id());
    const remote::SpinPoints points = remote::SpinButtonPoints(window.spin);
    // The first click ties the field and moves the spin control beside it; the hold presses where
    // the control is once it has moved.
    const std::wstring untied = remote::ReadText(window.edit);
    remote::MouseBatch().Click(points.up[0]).Send();
    if (!remote::WaitUntil([&] { return remote::ReadText(window.edit) != untied; }, seconds(20)))
        throw remote::RemoteError("the first click did not tie the field");
    Settle(window);
    const remote::SpinPoints tied = remote::SpinButtonPoints(window.spin);

    WakeUpPhases phases;
    phases.idleFrom = ::GetTickCount64();
    std::this_thread::sleep_for(idle);
    phases.idleTo = ::GetTickCount64();

    phases.before = FieldNumber(window.edit);
    phases.holdFrom = ::GetTickCount64();
    remote::MouseBatch().Down(tied.up[0]).Send();
    std::this_thread::sleep_for(hold);
    remote::MouseBatch().Up(tied.up[0]).Send();
    phases.holdTo = ::GetTickCount64();
    Settle(window);
    phases.after = FieldNumber(window.edit);

    ::PostMessageW(window.form, WM_CLOSE, 0, 0);
    if (!process.WaitExit(remote::kProgramExitTimeout)) throw remote::RemoteError("the program did not close");
    return phases;
}

} // namespace bench
