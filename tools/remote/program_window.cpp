// The window of the program under test found from outside, with its spin control, field and
// caption.
#include "remote/program_window.h"

#include "remote/deadline.h"
#include "remote/error.h"
#include "remote/text_encoding.h"
#include "remote/window.h"

namespace remote {
namespace {

// Fills the controls from the form's direct children; false while any is missing.
bool FindControls(ProgramWindow& w) {
    w.spin = w.edit = w.label = nullptr;
    for (HWND child : Children(w.form)) {
        const std::wstring kind = ClassOf(child);
        HWND& slot = ::lstrcmpiW(kind.c_str(), L"Edit") == 0     ? w.edit
                     : ::lstrcmpiW(kind.c_str(), L"Static") == 0 ? w.label
                                                                 : w.spin;
        // There are three slots and any class but Edit and Static takes the spin slot, so a fourth
        // direct child always ends here.
        if (slot) throw RemoteError("the window has two controls of class " + Narrow(kind));
        slot = child;
    }
    return w.spin && w.edit && w.label;
}

} // namespace

ProgramWindow WaitForProgramWindow(std::wstring_view title, std::chrono::milliseconds timeout,
                                   DWORD process) {
    ProgramWindow w;
    const bool found = WaitUntil(
        [&] {
            const auto forms = FindTopLevel(title, process);
            if (forms.size() > 1)
                throw RemoteError("more than one window " + Narrow(title) + " is open");
            if (forms.empty()) return false;
            w.form = forms.front();
            return FindControls(w);
        },
        timeout, std::chrono::milliseconds(5));
    if (!found) throw RemoteError("the window " + Narrow(title) + " did not appear");
    // One call gives both: the thread is the return value, the process goes through the pointer.
    w.thread = ::GetWindowThreadProcessId(w.form, &w.process);
    return w;
}

SpinPoints SpinButtonPoints(HWND spin, LONG apart) {
    const RECT r = ScreenRect(spin);
    // For a rectangle from 100 to 121, half is 10, upY 105 and downY 100 + 10 + 1 + 5 = 116; the
    // added remainder skips the middle row, 110.
    const LONG half = (r.bottom - r.top) / 2;
    const LONG upY = r.top + half / 2;
    const LONG downY = r.top + half + (r.bottom - r.top) % 2 + half / 2;
    const LONG left = (r.left + r.right) / 2 - apart / 2;
    const LONG right = left + apart;
    return {{{left, upY}, {right, upY}}, {{left, downY}, {right, downY}}};
}

} // namespace remote
