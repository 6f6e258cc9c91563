// The system's services on Windows: pointer, locale, resources, text measuring, message boxes,
// files and process.
#include "win32_services.h"

#include "brisk/command_line.h"
#include "brisk/form.h"
#include "native_window.h"
#include "system_error.h"
#include "text_measure.h"
#include "utf16.h"
#include "whole_append.h"
#include "window_peer.h"

namespace brisk::win32 {

namespace {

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

} // namespace

Win32Services::Win32Services() : font_(CreateMessageFont()) {}

std::optional<TPoint> Win32Services::CursorPos() const {
    POINT p{};
    // Fails for a moment while another desktop takes the input (a secure desktop, a lock).
    // Under Wine, once the pointer has rested 100 ms, this is the X server's pointer, which input
    // sent with SendInput moves only while no X client holds a pointer grab: then it may not be
    // where the press was sent, and a held arrow sees the pointer away (the README's soak part).
    if (!::GetCursorPos(&p)) return std::nullopt;
    return TPoint{p.x, p.y};
}

std::string Win32Services::ThousandSeparator() const {
    wchar_t buffer[8]{}; // LOCALE_STHOUSAND is at most four characters and the terminator
    const int length = ::GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_STHOUSAND, buffer,
                                         static_cast<int>(std::size(buffer)));
    if (length <= 0) ThrowLastError("GetLocaleInfoEx(LOCALE_STHOUSAND)");
    return Narrow(std::wstring_view(buffer, static_cast<std::size_t>(length - 1)));
}

std::optional<std::string> Win32Services::FindResource(std::string_view name) const {
    const std::wstring wideName = Widen(name);
    HRSRC found = ::FindResourceW(ModuleInstance(), wideName.c_str(), RT_RCDATA);
    if (!found) return std::nullopt;
    HGLOBAL loaded = ::LoadResource(ModuleInstance(), found);
    const void* bytes = loaded ? ::LockResource(loaded) : nullptr;
    if (!bytes) ThrowLastError("LoadResource");
    const DWORD size = ::SizeofResource(ModuleInstance(), found);
    return std::string(static_cast<const char*>(bytes), size);
}

TSize Win32Services::MeasureText(std::string_view utf8) const {
    const SIZE size = MeasureTextAsDrawn(font_.Get(), Widen(utf8));
    return {size.cx, size.cy};
}

MessageBoxResult Win32Services::ShowMessageBox(const MessageBoxRequest& request) {
    HWND owner = nullptr;
    if (request.Owner && request.Owner->Peer()) owner = HandleOf(*request.Owner->Peer());
    UINT flags = request.Buttons == MessageBoxButtons::OkCancel ? MB_OKCANCEL : MB_OK;
    if (request.Icon == MessageBoxIcon::Error) flags |= MB_ICONERROR;
    if (!owner) flags |= MB_TASKMODAL;
    // A press held in any of our windows was ended by the core before it asked for the box.
    const std::wstring text = Widen(request.Text);
    const std::wstring title = Widen(request.Title);
    // The owner's peer outlives the box even if the box's loop destroys its control.
    EventScope event;
    const WindowPeer::ModalBox modal(owner ? dynamic_cast<WindowPeer*>(request.Owner->Peer())
                                           : nullptr);
    const int answer = ::MessageBoxW(owner, text.c_str(), title.c_str(), flags);
    if (answer == 0) ThrowLastError("MessageBoxW");
    return answer == IDCANCEL ? MessageBoxResult::Cancel : MessageBoxResult::Ok;
}

bool Win32Services::AppendToFile(const std::string& utf8Path, std::string_view bytes) {
    const UniqueFile file(OpenForWholeAppend(Widen(utf8Path).c_str()));
    if (file.Get() == INVALID_HANDLE_VALUE) return false;
    return AppendWhole(file.Get(), bytes);
}

std::string Win32Services::ExecutablePath() const {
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

std::vector<std::string> Win32Services::CommandLineArguments() const {
    // Split here by the C runtime's rules rather than by the shell library, which the program
    // would otherwise load for this alone (tens of milliseconds of every start under Wine).
    std::vector<std::string> arguments = SplitCommandLine(Narrow(::GetCommandLineW()));
    // An empty command line names no program; the system's splitter then gives the module's path.
    if (arguments.front().empty()) arguments.front() = ExecutablePath();
    return arguments;
}

std::optional<std::string> Win32Services::EnvironmentVariable(std::string_view name) const {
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

void Win32Services::Halt(int exitCode) {
    // At once, right after the end line: ExitProcess would still run the runtime's detach code,
    // and nothing may run after that line.
    ::TerminateProcess(::GetCurrentProcess(), static_cast<UINT>(exitCode));
    ::ExitProcess(static_cast<UINT>(exitCode)); // never reached; says so to the compiler
}

} // namespace brisk::win32
