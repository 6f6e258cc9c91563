// The window system on Windows: peers made by their makers, the wake-up timer, and the message
// loop.
#include "win32_window_system.h"

#include "brisk/application.h"
#include "brisk/control.h"
#include "brisk/debug_log.h"
#include "brisk/errors.h"
#include "brisk/platform.h"
#include "form_peer.h"
#include "peer_maker.h"
#include "system_error.h"
#include "utf16.h"

#include <cwchar>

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
      timerClass_(WakeUpTimer::ClassName, 0, nullptr) {
    InitializeCommonControls();
}

Win32WindowSystem::~Win32WindowSystem() = default;

std::unique_ptr<ControlPeer> Win32WindowSystem::CreateFormPeer(TForm& form) {
    return std::make_unique<FormPeer>(form, bigIcon_.Get(), smallIcon_.Get());
}

std::unique_ptr<ControlPeer> Win32WindowSystem::CreateControlPeer(TControl& control,
                                                                  ControlPeer& parent) {
    const PeerMaker* maker = PeerMaker::For(control.Class());
    if (!maker) throw Error("No window is made for a " + control.ClassName() + ".");

    class Context final : public PeerContext {
      public:
        Context(Win32WindowSystem& system, HWND parent) : system_(system), parent_(parent) {}
        HWND Parent() const override { return parent_; }
        HFONT Font() const override { return system_.services_.Font(); }
        AccessibilityRuntime& Accessibility() const override { return system_.accessibility_; }
        void NeedWindowClass(const wchar_t* name, UINT style, HBRUSH background) const override {
            auto& classes = system_.controlClasses_;
            for (const auto& registered : classes)
                if (std::wcscmp(registered->Name(), name) == 0) return;
            classes.push_back(std::make_unique<WindowClass>(name, style, background));
        }

      private:
        Win32WindowSystem& system_;
        HWND parent_;
    };
    return (*maker)(control, Context(*this, HandleOf(parent)));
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
    const bool logWakeUps = DebugWakeUpsRequested(Services().CommandLineArguments());
    MSG message{};
    while (!app.Terminated()) {
        // With nothing queued (no message, paint or timer) GetMessageW waits: what ends the wait
        // is a wake-up.
        const bool waits = logWakeUps && HIWORD(::GetQueueStatus(QS_ALLINPUT)) == 0;
        const BOOL got = ::GetMessageW(&message, nullptr, 0, 0);
        if (waits) WriteDebugLogLine(WakeUpLine(::GetTickCount64(), message.message));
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
