// A program whose platform cannot start: before the process entry starts the platform, a static
// object of this program registers the window class of the platform's forms, so the platform's
// own registration of it fails. The process entry must then say what failed, on the standard
// error and as the diagnostic log's last line, and end with the code of an escaped error.
#include "brisk/program_start.h"
#include "form_peer.h"
#include "win32_api.h"

namespace {

struct ClassTakenFirst {
    ClassTakenFirst() {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = &::DefWindowProcW;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.lpszClassName = brisk::win32::FormPeer::ClassName;
        ::RegisterClassExW(&wc);
    }
} classTakenFirst;

} // namespace

// Never reached while the class is taken; an end line with code 0 would show that it was.
int brisk::ProgramStart(int, char**) {
    return 0;
}
