#include "brisk/win32/win32_backend.h"

#include "accessibility_runtime.h"
#include "brisk/application.h"
#include "brisk/command_line.h"
#include "brisk/errors.h"
#include "brisk/form.h"
#include "edit_peer.h"
#include "form_peer.h"
#include "handles.h"
#include "label_peer.h"
#include "system_error.h"
#include "text_measure.h"
#include "timer_host.h"
#include "updown_peer.h"
#include "utf16.h"
#include "win32_api.h"

namespace brisk::win32 {

namespace {

// The font of message boxes, which Windows programs use for their controls.
UniqueFont CreateMessageFont() {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
        if (HFONT font = ::CreateFontIndirectW(&metrics.lfMessageFont)) return UniqueFont(font);
    }
    // The stock GUI font is owned by the system; a copy of its description keeps ownership simple.
    LOGFONTW fallback{};
    ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof fallback, &fallback);
    return UniqueFont(::CreateFontIndirectW(&fallback));
}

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

// A press that holds the mouse capture must end before a modal box takes the input.
void CancelCapture() {
    if (HWND capture = ::GetCapture()) ::SendMessageW(capture, WM_CANCELMODE, 0, 0);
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

struct Win32Backend::State {
    DWORD threadId = ::GetCurrentThreadId();
    // Before every window, so that it outlives the objects their clients may hold.
    AccessibilityRuntime accessibility;
    UniqueFont font = CreateMessageFont();
    WindowClass formClass{FormWindow::ClassName, CS_HREDRAW | CS_VREDRAW,
                          reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)};
    WindowClass upDownClass{UpDownPeer::ClassName, CS_DBLCLKS, nullptr};
    WindowClass timerClass{TimerHost::ClassName, 0, nullptr};
    // Made when the first timer is: windows are best made once the program runs.
    std::unique_ptr<TimerHost> timers;
    // Message boxes open now (a box's own loop may run the event that ends the program).
    int openBoxes = 0;
    UniqueIcon bigIcon;
    UniqueIcon smallIcon;
};

Win32Backend::Win32Backend() {
    InitializeCommonControls();
    state_ = std::make_unique<State>();
}

Win32Backend::~Win32Backend() = default;

std::unique_ptr<FormPeer> Win32Backend::CreateFormPeer(TForm& form) {
    return std::make_unique<FormWindow>(form, state_->bigIcon.Get(), state_->smallIcon.Get());
}

std::unique_ptr<ControlPeer> Win32Backend::CreateEditPeer(TEdit& edit, ControlPeer& parent) {
    return std::make_unique<EditPeer>(edit, HandleOf(parent), state_->font.Get());
}

std::unique_ptr<ControlPeer> Win32Backend::CreateLabelPeer(TLabel& label, ControlPeer& parent) {
    return std::make_unique<LabelPeer>(label, HandleOf(parent), state_->font.Get());
}

std::unique_ptr<ControlPeer> Win32Backend::CreateUpDownPeer(TUpDown& upDown, ControlPeer& parent) {
    return std::make_unique<UpDownPeer>(upDown, HandleOf(parent), state_->accessibility);
}

std::unique_ptr<TimerPeer> Win32Backend::CreateTimer(std::function<void()> onTick) {
    if (!state_->timers) state_->timers = std::make_unique<TimerHost>();
    return state_->timers->CreateTimer(std::move(onTick));
}

std::optional<TPoint> Win32Backend::CursorPos() const {
    POINT p{};
    // Fails for a moment while another desktop takes the input (a secure desktop, a lock).
    // Under Wine, once the pointer has rested 100 ms, this is the X server's pointer, which input
    // sent with SendInput moves only while no X client holds a pointer grab: then it may not be
    // where the press was sent, and a held arrow sees the pointer away (the README's soak part).
    if (!::GetCursorPos(&p)) return std::nullopt;
    return TPoint{p.x, p.y};
}

std::string Win32Backend::ThousandSeparator() const {
    wchar_t buffer[8]{}; // LOCALE_STHOUSAND is at most four characters and the terminator
    const int length = ::GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_STHOUSAND, buffer,
                                         static_cast<int>(std::size(buffer)));
    if (length <= 0) ThrowLastError("GetLocaleInfoEx(LOCALE_STHOUSAND)");
    return Narrow(std::wstring_view(buffer, static_cast<std::size_t>(length - 1)));
}

std::optional<std::string> Win32Backend::FindResource(std::string_view name) const {
    const std::wstring wideName = Widen(name);
    HRSRC found = ::FindResourceW(ModuleInstance(), wideName.c_str(), RT_RCDATA);
    if (!found) return std::nullopt;
    HGLOBAL loaded = ::LoadResource(ModuleInstance(), found);
    const void* bytes = loaded ? ::LockResource(loaded) : nullptr;
    if (!bytes) ThrowLastError("LoadResource");
    const DWORD size = ::SizeofResource(ModuleInstance(), found);
    return std::string(static_cast<const char*>(bytes), size);
}

TSize Win32Backend::MeasureText(std::string_view utf8) const {
    const SIZE size = MeasureTextAsDrawn(state_->font.Get(), Widen(utf8));
    return {size.cx, size.cy};
}

MessageBoxResult Win32Backend::ShowMessageBox(const MessageBoxRequest& request) {
    HWND owner = nullptr;
    if (request.Owner && request.Owner->Peer()) owner = HandleOf(*request.Owner->Peer());
    UINT flags = request.Buttons == MessageBoxButtons::OkCancel ? MB_OKCANCEL : MB_OK;
    if (request.Icon == MessageBoxIcon::Error) flags |= MB_ICONERROR;
    if (!owner) flags |= MB_TASKMODAL;
    CancelCapture();
    const std::wstring text = Widen(request.Text);
    const std::wstring title = Widen(request.Title);
    ++state_->openBoxes;
    const int answer = ::MessageBoxW(owner, text.c_str(), title.c_str(), flags);
    --state_->openBoxes;
    if (answer == 0) ThrowLastError("MessageBoxW");
    return answer == IDCANCEL ? MessageBoxResult::Cancel : MessageBoxResult::Ok;
}

bool Win32Backend::LoadApplicationIcon(std::string_view resourceName) {
    const std::wstring name = Widen(resourceName);
    state_->bigIcon = LoadIconOfSize(name, SM_CXICON);
    state_->smallIcon = LoadIconOfSize(name, SM_CXSMICON);
    return static_cast<bool>(state_->bigIcon);
}

std::string Win32Backend::LineBreak() const {
    return "\r\n";
}

std::string Win32Backend::ExecutablePath() const {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) ThrowLastError("GetModuleFileNameW");
        if (length < path.size()) {
            path.resize(length);
            return Narrow(path);
        }
        path.resize(path.size() * 2);
    }
}

std::vector<std::string> Win32Backend::CommandLineArguments() const {
    // Split here by the C runtime's rules rather than by the shell library, which the program
    // would otherwise load for this alone (tens of milliseconds of every start under Wine).
    std::vector<std::string> arguments = SplitCommandLine(Narrow(::GetCommandLineW()));
    // An empty command line names no program; the system's splitter then gives the module's path.
    if (arguments.front().empty()) arguments.front() = ExecutablePath();
    return arguments;
}

std::optional<std::string> Win32Backend::EnvironmentVariable(std::string_view name) const {
    const std::wstring wideName = Widen(name);
    std::wstring value(64, L'\0');
    for (;;) {
        ::SetLastError(ERROR_SUCCESS);
        const DWORD length = ::GetEnvironmentVariableW(wideName.c_str(), value.data(),
                                                       static_cast<DWORD>(value.size()));
        if (length == 0) {
            if (::GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
            return std::string();
        }
        if (length < value.size()) {
            value.resize(length);
            return Narrow(value);
        }
        value.resize(length); // too small: `length` is the size needed, terminator included
    }
}

void Win32Backend::RunMessageLoop(TApplication& app) {
    MSG message{};
    while (!app.Terminated()) {
        const BOOL got = ::GetMessageW(&message, nullptr, 0, 0);
        if (got == -1) ThrowLastError("GetMessageW");
        if (got == 0) {
            // WM_QUIT from somewhere else: the application ends as if told to.
            Deliver([&] { app.Terminate(); });
            break;
        }
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
}

void Win32Backend::WakeForTermination() {
    // Wakes GetMessageW; the loop then sees Terminated(). No WM_QUIT: it would also end any
    // message box shown during shutdown.
    ::PostThreadMessageW(state_->threadId, WM_NULL, 0, 0);
    // The window closed while a report was open (the box's own loop ran the close): nobody is
    // left to answer it, and the process would wait for that answer unseen.
    if (state_->openBoxes > 0) ::EnumThreadWindows(state_->threadId, &EndMessageBox, 0);
}

bool Win32Backend::AppendToFile(const std::string& utf8Path, std::string_view bytes) {
    // FILE_APPEND_DATA alone: every write lands at the end, even with other writers.
    const UniqueFile file(::CreateFileW(Widen(utf8Path).c_str(), FILE_APPEND_DATA,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.Get() == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    return ::WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written,
                       nullptr) != FALSE &&
           written == bytes.size();
}

void Win32Backend::Halt(int exitCode) {
    ::ExitProcess(static_cast<UINT>(exitCode));
}

} // namespace brisk::win32
