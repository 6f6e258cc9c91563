#include "win32_window_system.h"

#include "brisk/application.h"
#include "edit_peer.h"
#include "form_peer.h"
#include "label_peer.h"
#include "system_error.h"
#include "updown_peer.h"
#include "utf16.h"

namespace brisk::win32 {

namespace {

void InitializeCommonControls() {
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof controls;
    controls.dwICC = ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES;
    ::InitCommonControlsEx(&controls);
}

UniqueIcon LoadIconOfSize(std::wstring_view name, int sizeMetric) {
    const int size = ::GetSystemMetrics(sizeMetric);
    return UniqueIcon(static_cast<HICON>(::LoadImageW(ModuleInstance(), std::wstring(name).c_str(),
                                                      IMAGE_ICON, size, size, LR_DEFAULTCOLOR)));
}

// Ends a message box of this thread as if OK were pressed. Message boxes are dialogs of the
// system's dialog class; the program shows no other dialogs.
BOOL CALLBACK EndMessageBox(HWND window, LPARAM) {
    wchar_t className[8]{};
    if (::GetClassNameW(window, className, static_cast<int>(std::size(className))) &&
        std::wstring_view(className) == L"#32770")
        ::EndDialog(window, IDOK);
    return TRUE;
}

} // namespace

Win32WindowSystem::Win32WindowSystem(const Win32Services& services)
    : services_(services), formClass_(FormPeer::ClassName, CS_HREDRAW | CS_VREDRAW,
                                      reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)),
      upDownClass_(UpDownPeer::ClassName, CS_DBLCLKS, nullptr),
      timerClass_(WakeUpTimer::ClassName, 0, nullptr) {
    InitializeCommonControls();
}

Win32WindowSystem::~Win32WindowSystem() = default;

std::unique_ptr<ControlPeer> Win32WindowSystem::CreateFormPeer(TForm& form) {
    return std::make_unique<FormPeer>(form, bigIcon_.Get(), smallIcon_.Get());
}

std::unique_ptr<ControlPeer> Win32WindowSystem::CreateEditPeer(TEdit& edit, ControlPeer& parent) {
    return std::make_unique<EditPeer>(edit, HandleOf(parent), services_.Font());
}

std::unique_ptr<ControlPeer> Win32WindowSystem::CreateLabelPeer(TLabel& label,
                                                                ControlPeer& parent) {
    return std::make_unique<LabelPeer>(label, HandleOf(parent), services_.Font());
}

std::unique_ptr<ControlPeer> Win32WindowSystem::CreateUpDownPeer(TUpDown& upDown,
                                                                 ControlPeer& parent) {
    return std::make_unique<UpDownPeer>(upDown, HandleOf(parent), accessibility_);
}

void Win32WindowSystem::WakeAt(std::optional<std::chrono::milliseconds> due) {
    if (!wakeUp_) {
        if (!due) return;
        wakeUp_ = std::make_unique<WakeUpTimer>();
    }
    wakeUp_->WakeAt(due);
}

FrameInsets Win32WindowSystem::FormFrame() const {
    return FormPeer::Frame();
}

bool Win32WindowSystem::LoadApplicationIcon(std::string_view resourceName) {
    const std::wstring name = Widen(resourceName);
    bigIcon_ = LoadIconOfSize(name, SM_CXICON);
    smallIcon_ = LoadIconOfSize(name, SM_CXSMICON);
    return static_cast<bool>(bigIcon_);
}

void Win32WindowSystem::RunMessageLoop(TApplication& app) {
    MSG message{};
    while (!app.Terminated()) {
        const BOOL got = ::GetMessageW(&message, nullptr, 0, 0);
        if (got == -1) ThrowLastError("GetMessageW");
        if (got == 0) {
            // WM_QUIT from somewhere else: the application ends as if told to.
            app.Terminate();
            break;
        }
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
}

void Win32WindowSystem::WakeForTermination() {
    // Wakes GetMessageW; the loop then sees Terminated(). No WM_QUIT: it would also end any
    // message box shown during shutdown.
    ::PostThreadMessageW(threadId_, WM_NULL, 0, 0);
    // The window closed while a report was open (the box's own loop ran the close): nobody is
    // left to answer it, and the process would wait for that answer unseen.
    ::EnumThreadWindows(threadId_, &EndMessageBox, 0);
}

} // namespace brisk::win32
