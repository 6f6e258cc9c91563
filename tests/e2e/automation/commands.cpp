// The automation tool's commands, each run on the program under test and answered in JSON.
#include "commands.h"

#include "remote/clipboard.h"
#include "remote/edit_field.h"
#include "remote/error.h"
#include "remote/input.h"
#include "remote/text_encoding.h"
#include "remote/window.h"

#include <cctype>
#include <chrono>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <vector>

namespace automation {
namespace {

constexpr DWORD kDefaultWaitMs = 10000;

DWORD MsArg(const Words& args, std::size_t index, DWORD fallback) {
    return args.size() > index ? static_cast<DWORD>(std::stoul(args[index])) : fallback;
}

std::chrono::milliseconds Ms(DWORD ms) {
    return std::chrono::milliseconds(ms);
}

const std::string& Arg(const Words& args, std::size_t index) {
    if (args.size() <= index) throw std::runtime_error("missing argument");
    return args[index];
}

// Times in milliseconds, to a tenth.
double Rounded(double ms) {
    return static_cast<double>(static_cast<long long>(ms * 10 + (ms < 0 ? -0.5 : 0.5))) / 10;
}

WORD KeyCode(const std::string& name) {
    static const std::map<std::string, WORD> keys = {
        {"up", VK_UP},        {"down", VK_DOWN},     {"left", VK_LEFT},     {"right", VK_RIGHT},
        {"home", VK_HOME},    {"end", VK_END},       {"delete", VK_DELETE}, {"backspace", VK_BACK},
        {"enter", VK_RETURN}, {"escape", VK_ESCAPE}, {"tab", VK_TAB},       {"space", VK_SPACE},
        {"f4", VK_F4},        {"shift", VK_SHIFT},   {"ctrl", VK_CONTROL},  {"alt", VK_MENU},
        {"lwin", VK_LWIN}};
    if (auto it = keys.find(name); it != keys.end()) return it->second;
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0])))
        return static_cast<WORD>(std::toupper(static_cast<unsigned char>(name[0])));
    throw std::runtime_error("unknown key " + name);
}

remote::Button ButtonArg(const Words& args, std::size_t index) {
    static const std::map<std::string, remote::Button> buttons = {
        {"left", remote::Button::Left},
        {"right", remote::Button::Right},
        {"middle", remote::Button::Middle},
        {"side1", remote::Button::Side1},
        {"side2", remote::Button::Side2}};
    if (args.size() <= index) return remote::Button::Left;
    const auto it = buttons.find(args[index]);
    if (it == buttons.end()) throw std::runtime_error("unknown button " + args[index]);
    return it->second;
}

Json RectJson(const RECT& r) {
    return {{"left", r.left},
            {"top", r.top},
            {"width", r.right - r.left},
            {"height", r.bottom - r.top}};
}

// A point of the window's frame that the system says is `part` (a WM_NCHITTEST answer), looked
// for from `corner` of its outer rectangle inwards, in the directions of `step`.
POINT FramePoint(HWND form, LRESULT part, POINT corner, POINT step, const char* what) {
    for (LONG dy = 0; dy < 40; ++dy)
        for (LONG dx = 0; dx < 80; ++dx) {
            const POINT p{corner.x + step.x * dx, corner.y + step.y * dy};
            DWORD_PTR hit = 0;
            ::SendMessageTimeoutW(form, WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y), SMTO_ABORTIFHUNG,
                                  5000, &hit);
            if (static_cast<LRESULT>(hit) == part) return p;
        }
    throw std::runtime_error(std::string("the window has no ") + what);
}

// The close box of the caption, and the corner that sizes the window.
POINT CloseBox(HWND form) {
    const RECT outer = remote::ScreenRect(form);
    const POINT p = FramePoint(form, HTCLOSE, {outer.right - 1, outer.top}, {-1, 1}, "close box");
    return {p.x - 3, p.y + 3};
}
POINT SizingCorner(HWND form) {
    const RECT outer = remote::ScreenRect(form);
    return FramePoint(form, HTBOTTOMRIGHT, {outer.right - 1, outer.bottom - 1}, {-1, -1},
                      "sizing corner");
}

// A window of this process, only there to take the mouse capture or the activation.
class OwnWindow {
  public:
    OwnWindow() {
        WNDCLASSW wc{};
        wc.lpfnWndProc = ::DefWindowProcW;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.lpszClassName = L"AutomationOwnWindow";
        ::RegisterClassW(&wc);
        window_ = ::CreateWindowExW(WS_EX_TOOLWINDOW, wc.lpszClassName, L"automation", WS_POPUP, 0,
                                    0, 10, 10, nullptr, nullptr, wc.hInstance, nullptr);
        if (!window_) remote::ThrowLastError("CreateWindowExW");
    }
    ~OwnWindow() { ::DestroyWindow(window_); }
    OwnWindow(const OwnWindow&) = delete;
    OwnWindow& operator=(const OwnWindow&) = delete;
    HWND Window() const { return window_; }

  private:
    HWND window_ = nullptr;
};

// The reason the session ends, as WM_QUERYENDSESSION and WM_ENDSESSION give it in lParam.
LPARAM SessionEndReason(const Words& args, std::size_t index) {
    static const std::map<std::string, LPARAM> reasons = {
        {"shutdown", 0},
        {"logoff", static_cast<LPARAM>(ENDSESSION_LOGOFF)},
        {"closeapp", ENDSESSION_CLOSEAPP},
        {"critical", ENDSESSION_CRITICAL}};
    const auto it = reasons.find(Arg(args, index));
    if (it == reasons.end()) throw std::runtime_error("unknown reason " + args[index]);
    return it->second;
}

// A message sent to the form as the system sends it at the session's end, and what came of it:
// the answer, and whether the program's process had ended by the time the send returned.
Json SendAtSessionEnd(const remote::ProgramWindow& app, UINT message, WPARAM wParam,
                      LPARAM reason) {
    // Opened first, so that the process can still be asked about once it has ended.
    const HANDLE process =
        ::OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, app.process);
    if (!process) remote::ThrowLastError("OpenProcess");
    LARGE_INTEGER frequency, start, end;
    ::QueryPerformanceFrequency(&frequency);
    ::QueryPerformanceCounter(&start);
    DWORD_PTR answer = 0;
    ::SetLastError(ERROR_SUCCESS);
    const LRESULT sent =
        ::SendMessageTimeoutW(app.form, message, wParam, reason, SMTO_NORMAL, 20000, &answer);
    const DWORD lastError = ::GetLastError();
    ::QueryPerformanceCounter(&end);
    const bool ended = ::WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
    DWORD exitCode = STILL_ACTIVE;
    ::GetExitCodeProcess(process, &exitCode);
    ::CloseHandle(process);
    return {{"sent", sent != 0},
            {"answer", static_cast<long long>(answer)},
            {"last_error", lastError},
            {"ms", Rounded(static_cast<double>(end.QuadPart - start.QuadPart) * 1000.0 /
                           static_cast<double>(frequency.QuadPart))},
            {"process_ended", ended},
            {"exit_code", ended ? Json(exitCode) : Json()}};
}

// The name of a window of the program as the scripts call it.
std::string NameOf(const remote::ProgramWindow& app, HWND window) {
    if (!window) return "none";
    if (window == app.form) return "form";
    if (window == app.spin) return "updown";
    if (window == app.edit) return "edit";
    if (window == app.label) return "label";
    return remote::Narrow(remote::ClassOf(window));
}

} // namespace

Session::Session() {
    ::QueryPerformanceFrequency(&frequency_);
}

double Session::Now() const {
    LARGE_INTEGER now;
    ::QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) * 1000.0 / static_cast<double>(frequency_.QuadPart);
}

const remote::ProgramWindow& Session::App() const {
    if (!haveApp_) throw std::runtime_error("no window yet: run wait-window first");
    return app_;
}

HWND Session::Control(const std::string& name) const {
    const remote::ProgramWindow& app = App();
    if (name == "form") return app.form;
    if (name == "updown") return app.spin;
    if (name == "edit") return app.edit;
    if (name == "label") return app.label;
    throw std::runtime_error("unknown control " + name);
}

// Points by name: the two arrow buttons of the spin control as it is placed now, the centre of
// a control, a point away from the window, the close box, the sizing corner, or "x,y" in the
// form's client coordinates.
POINT Session::PointOf(const std::string& name) const {
    const remote::ProgramWindow& app = App();
    if (name == "up" || name == "down") {
        const remote::SpinPoints points = remote::SpinButtonPoints(app.spin);
        return name == "up" ? points.up[0] : points.down[0];
    }
    if (name == "away") {
        const RECT r = remote::ScreenRect(app.form);
        return {r.right + 60, r.top + 60};
    }
    if (name == "close-box") return CloseBox(app.form);
    if (name == "sizing-corner") return SizingCorner(app.form);
    if (const auto comma = name.find(','); comma != std::string::npos) {
        POINT p{std::stol(name.substr(0, comma)), std::stol(name.substr(comma + 1))};
        ::ClientToScreen(app.form, &p);
        return p;
    }
    return remote::Center(remote::ScreenRect(Control(name)));
}

void Session::MoveTo(POINT screen) {
    pointer_ = screen;
    remote::MouseBatch().MoveTo(screen).Send();
}

Json Session::Run(const Words& words) {
    using Handler = Json (Session::*)(const Words&);
    static const std::map<std::string, Handler> commands = {
        {"wait-window", &Session::WaitWindow},
        {"text", &Session::Text},
        {"rect", &Session::Rect},
        {"state", &Session::State},
        {"focus", &Session::Focus},
        {"capture", &Session::Capture},
        {"thousands", &Session::Thousands},
        {"pixels", &Session::Pixels},
        {"move", &Session::Move},
        {"pointer", &Session::Pointer},
        {"press", &Session::Press},
        {"release", &Session::Release},
        {"click", &Session::Click},
        {"dblclick", &Session::DoubleClickAt},
        {"resize", &Session::Resize},
        {"take-capture", &Session::TakeCapture},
        {"key", &Session::KeyPress},
        {"key-repeat", &Session::KeyRepeat},
        {"type", &Session::TypeText},
        {"post-char", &Session::PostChars},
        {"post-unichar", &Session::PostCodePoint},
        {"selection", &Session::Selection},
        {"sample", &Session::Sample},
        {"wait-text", &Session::WaitText},
        {"settle", &Session::Settle},
        {"close", &Session::Close},
        {"wait-gone", &Session::WaitGone},
        {"wait-dialog", &Session::WaitDialogBox},
        {"dialog-click", &Session::DialogClick},
        {"query-end-session", &Session::QueryEndSession},
        {"end-session", &Session::EndSession},
        {"minimise", &Session::Minimise},
        {"activate-other", &Session::ActivateOther},
        {"hide", &Session::ShowOrHide},
        {"show", &Session::ShowOrHide},
        {"disable", &Session::EnableOrDisable},
        {"enable", &Session::EnableOrDisable},
        {"place", &Session::PlaceControl},
        {"select", &Session::SelectText},
        {"replace-selection", &Session::ReplaceSelection},
        {"clipboard", &Session::Clipboard},
        {"paste", &Session::Paste},
        {"undo", &Session::Undo}};
    command_ = words.at(0);
    const auto it = commands.find(command_);
    if (it == commands.end()) throw std::runtime_error("unknown command " + command_);
    Json result = {{"cmd", command_}};
    result.update((this->*it->second)(Words(words.begin() + 1, words.end())));
    return result;
}

// wait-window TITLE [MS]: the window up with its controls, and in the foreground.
Json Session::WaitWindow(const Words& args) {
    const double start = Now();
    const DWORD timeout = MsArg(args, 1, kDefaultWaitMs);
    app_ = remote::WaitForProgramWindow(remote::Widen(Arg(args, 0)), Ms(timeout));
    haveApp_ = true;
    // Keys go to the foreground window: the window is ready for a person once it is that.
    const double end = start + timeout;
    while (::GetForegroundWindow() != app_.form && Now() < end)
        ::Sleep(5);
    return {{"ms", Rounded(Now() - start)}, {"foreground", ::GetForegroundWindow() == app_.form}};
}

// The text, and its UTF-16 units as the window holds them (which show a lone surrogate).
Json Session::Text(const Words& args) {
    const std::wstring text = remote::ReadText(Control(Arg(args, 0)));
    Json units = Json::array();
    for (const wchar_t unit : text)
        units.push_back(static_cast<unsigned>(unit));
    return {{"control", args[0]}, {"value", remote::Narrow(text)}, {"units", units}};
}

// A field's selection (its caret where both ends meet), in UTF-16 units.
Json Session::Selection(const Words& args) {
    const remote::FieldSelection selection = remote::SelectionOf(Control(Arg(args, 0)));
    return {{"control", args[0]}, {"start", selection.start}, {"end", selection.end}};
}

Json Session::Rect(const Words& args) {
    const std::string& name = Arg(args, 0);
    const HWND form = App().form;
    if (name == "form") {
        const auto style = ::GetWindowLongW(form, GWL_STYLE);
        return {{"control", name},
                {"outer", RectJson(remote::ScreenRect(form))},
                {"client", RectJson(remote::ClientScreenRect(form))},
                {"sizable", (style & WS_THICKFRAME) != 0},
                {"maximise_box", (style & WS_MAXIMIZEBOX) != 0},
                {"minimise_box", (style & WS_MINIMIZEBOX) != 0}};
    }
    return {{"control", name}, {"rect", RectJson(remote::ClientRectIn(form, Control(name)))}};
}

Json Session::State(const Words& args) {
    const HWND control = Control(Arg(args, 0));
    return {{"control", args[0]},
            {"visible", ::IsWindowVisible(control) != FALSE},
            {"enabled", ::IsWindowEnabled(control) != FALSE},
            {"rect", RectJson(remote::ClientRectIn(App().form, control))}};
}

Json Session::Focus(const Words&) {
    return {{"focus", NameOf(App(), remote::FocusOf(App().thread))}};
}

Json Session::Capture(const Words&) {
    return {{"capture", NameOf(App(), remote::CaptureOf(App().thread))}};
}

// pixels CONTROL: the control's client area as the screen shows it, top row first, each pixel
// 0xRRGGBB; and the system's colours (every index of GetSysColor), which the program shares.
Json Session::Pixels(const Words& args) {
    const HWND control = Control(Arg(args, 0));
    const RECT area = remote::ClientScreenRect(control);
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    std::vector<unsigned> pixels;
    if (memory && bitmap) {
        HGDIOBJ previous = ::SelectObject(memory, bitmap);
        if (::BitBlt(memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY)) {
            ::GdiFlush();
            const auto* first = static_cast<const std::uint32_t*>(bits);
            for (const std::uint32_t* p = first; p != first + width * height; ++p)
                pixels.push_back(*p & 0xffffffu);
        }
        ::SelectObject(memory, previous);
    }
    if (bitmap) ::DeleteObject(bitmap);
    if (memory) ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
    if (pixels.empty()) throw std::runtime_error("the screen could not be read");
    std::vector<unsigned> systemColours;
    for (int index = COLOR_SCROLLBAR; index <= COLOR_MENUBAR; ++index) {
        const COLORREF c = ::GetSysColor(index);
        systemColours.push_back(unsigned{GetRValue(c)} << 16 | unsigned{GetGValue(c)} << 8 |
                                GetBValue(c));
    }
    return {{"control", args[0]},
            {"width", width},
            {"height", height},
            {"pixels", pixels},
            {"system_colours", systemColours}};
}

Json Session::Thousands(const Words&) {
    wchar_t separator[8] = {};
    ::GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_STHOUSAND, separator, 8);
    return {{"value", remote::Narrow(separator)}};
}

Json Session::Move(const Words& args) {
    const POINT want = PointOf(Arg(args, 0));
    MoveTo(want);
    const POINT got = remote::PointerPosition();
    return {{"to", args[0]},
            {"exact", got.x == want.x && got.y == want.y},
            {"t", Rounded(SinceOrigin())}};
}

// pointer: Wine answers where the pointer is from its own record of the input for 100 ms after a
// move, then from the X server's pointer, which follows input sent with SendInput only while no
// X client holds a pointer grab (Wine then refuses to move it). A held arrow asks on a timer,
// long after the last move, and so sees the X server's pointer; read after a rest, so does this.
constexpr DWORD kPointerRestMs = 150;

Json Session::Pointer(const Words&) {
    ::Sleep(kPointerRestMs);
    const POINT at = remote::PointerPosition();
    return {{"at", {at.x, at.y}},
            {"input", {pointer_.x, pointer_.y}},
            {"follows_input", at.x == pointer_.x && at.y == pointer_.y}};
}

// press [POINT [BUTTON]]: a press of the left button starts the clock that `sample` and later
// commands report times against.
Json Session::Press(const Words& args) {
    if (!args.empty()) pointer_ = PointOf(args[0]);
    const remote::Button button = ButtonArg(args, 1);
    if (button == remote::Button::Left) origin_ = Now();
    const double t = SinceOrigin();
    remote::MouseBatch().Down(pointer_, button).Send();
    return {{"t", Rounded(t)}};
}

Json Session::Release(const Words& args) {
    if (!args.empty()) pointer_ = PointOf(args[0]);
    const double t = SinceOrigin();
    remote::MouseBatch().Up(pointer_, ButtonArg(args, 1)).Send();
    return {{"t", Rounded(t)}};
}

Json Session::Click(const Words& args) {
    pointer_ = PointOf(Arg(args, 0));
    const double t = SinceOrigin();
    remote::MouseBatch().MoveTo(pointer_).Click(pointer_, ButtonArg(args, 1)).Send();
    return {{"at", args[0]}, {"t", Rounded(t)}};
}

Json Session::DoubleClickAt(const Words& args) {
    pointer_ = PointOf(Arg(args, 0));
    remote::MouseBatch().MoveTo(pointer_).Click(pointer_).Click(pointer_).Send();
    return {{"at", args[0]}};
}

// resize DX DY: the window made wider and taller by (DX, DY) from outside, as a window manager
// sizes a window whose frame a person drags (the frame's own sizing loop under Wine without a
// window manager is Wine's, not the program's).
Json Session::Resize(const Words& args) {
    const HWND form = App().form;
    const RECT outer = remote::ScreenRect(form);
    const LONG dx = std::stol(Arg(args, 0));
    const LONG dy = std::stol(Arg(args, 1));
    if (!::SetWindowPos(form, nullptr, 0, 0, outer.right - outer.left + dx,
                        outer.bottom - outer.top + dy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE))
        remote::ThrowLastError("SetWindowPos");
    return {{"dx", dx}, {"dy", dy}};
}

// Another window takes the mouse capture from the program's thread, as a window of the program
// that captured the mouse would: this tool's thread shares the program's input state for the
// moment and sets the capture on a window of its own.
Json Session::TakeCapture(const Words&) {
    const DWORD self = ::GetCurrentThreadId();
    const OwnWindow taker;
    if (!::AttachThreadInput(self, App().thread, TRUE)) remote::ThrowLastError("AttachThreadInput");
    const std::string before = NameOf(App(), remote::CaptureOf(App().thread));
    ::SetCapture(taker.Window());
    const bool taken = ::GetCapture() == taker.Window();
    ::ReleaseCapture();
    ::AttachThreadInput(self, App().thread, FALSE);
    remote::Sync(App().form);
    return {{"before", before},
            {"taken", taken},
            {"after", NameOf(App(), remote::CaptureOf(App().thread))},
            {"t", Rounded(SinceOrigin())}};
}

Json Session::KeyPress(const Words& args) {
    std::vector<WORD> modifiers;
    for (std::size_t i = 1; i < args.size(); ++i)
        modifiers.push_back(KeyCode(args[i]));
    remote::Key(KeyCode(Arg(args, 0)), modifiers);
    return {{"key", args[0]}, {"modifiers", modifiers.size()}};
}

// A key held down long enough for the keyboard to repeat it: several presses, one release.
Json Session::KeyRepeat(const Words& args) {
    const WORD key = KeyCode(Arg(args, 0));
    const DWORD count = MsArg(args, 1, 3);
    for (DWORD i = 0; i < count; ++i)
        remote::KeyDown(key);
    remote::KeyUp(key);
    return {{"key", args[0]}, {"presses", count}};
}

Json Session::TypeText(const Words& args) {
    remote::Type(Utf16(Arg(args, 0)));
    return {{"text", args[0]}};
}

// Characters posted straight to a control, with no key going down: as an input method or the
// numeric pad with Alt delivers them.
Json Session::PostChars(const Words& args) {
    const HWND control = Control(Arg(args, 0));
    for (wchar_t c : Utf16(Arg(args, 1)))
        ::PostMessageW(control, WM_CHAR, static_cast<WPARAM>(c), 1);
    return {{"control", args[0]}, {"text", args[1]}};
}

// A whole code point (hexadecimal) posted as one WM_UNICHAR, as an input method may send it.
Json Session::PostCodePoint(const Words& args) {
    const HWND control = Control(Arg(args, 0));
    const auto codePoint = static_cast<WPARAM>(std::stoul(Arg(args, 1), nullptr, 16));
    ::PostMessageW(control, WM_UNICHAR, codePoint, 1);
    return {{"control", args[0]}, {"code_point", args[1]}};
}

// Polls the field's text as fast as the program answers for `ms` milliseconds and reports each
// change with its time since the last press.
Json Session::Sample(const Words& args) {
    const HWND edit = App().edit;
    const double end = Now() + MsArg(args, 0, 1000);
    std::wstring last = remote::ReadText(edit);
    const std::string initial = remote::Narrow(last);
    Json changes = Json::array();
    long long polls = 0;
    const double from = SinceOrigin();
    while (Now() < end) {
        std::wstring text = remote::ReadText(edit);
        ++polls;
        if (text != last) {
            changes.push_back({Rounded(SinceOrigin()), remote::Narrow(text)});
            last = std::move(text);
        }
        ::Sleep(1);
    }
    return {{"from", Rounded(from)},
            {"to", Rounded(SinceOrigin())},
            {"initial", initial},
            {"changes", changes},
            {"polls", polls}};
}

Json Session::WaitText(const Words& args) {
    const std::string& name = Arg(args, 0);
    const std::wstring want = Utf16(Arg(args, 1));
    const HWND control = Control(name);
    const double start = Now();
    const double end = start + MsArg(args, 2, kDefaultWaitMs);
    std::wstring text = remote::ReadText(control);
    while (text != want && Now() < end) {
        ::Sleep(2);
        text = remote::ReadText(control);
    }
    return {{"control", name},
            {"value", remote::Narrow(text)},
            {"ok", text == want},
            {"ms", Rounded(Now() - start)}};
}

// Gives the program time to handle what was sent, then makes sure it answers messages.
Json Session::Settle(const Words& args) {
    ::Sleep(MsArg(args, 0, 300));
    remote::Sync(App().form);
    return Json::object();
}

Json Session::Close(const Words&) {
    ::PostMessageW(App().form, WM_CLOSE, 0, 0);
    return Json::object();
}

Json Session::WaitGone(const Words& args) {
    const double start = Now();
    const double end = start + MsArg(args, 0, kDefaultWaitMs);
    while (::IsWindow(App().form) && Now() < end)
        ::Sleep(5);
    return {{"ok", !::IsWindow(App().form)}, {"ms", Rounded(Now() - start)}};
}

Json Session::WaitDialogBox(const Words& args) {
    dialog_ = remote::WaitForMessageBox(App().process, remote::Widen(Arg(args, 0)),
                                        Ms(MsArg(args, 1, kDefaultWaitMs)));
    Json buttons = Json::array();
    for (const auto& [text, window] : dialog_.buttons)
        buttons.push_back(remote::Narrow(text));
    return {{"text", remote::Narrow(dialog_.text)}, {"buttons", buttons}};
}

Json Session::DialogClick(const Words& args) {
    const std::wstring want = remote::Widen(Arg(args, 0));
    for (const auto& [text, window] : dialog_.buttons) {
        if (text != want) continue;
        pointer_ = remote::Center(remote::ScreenRect(window));
        remote::MouseBatch().MoveTo(pointer_).Click(pointer_).Send();
        return {{"button", args[0]}};
    }
    throw std::runtime_error("the message box has no button " + args[0]);
}

// minimise: the form minimised from outside, as its minimise box or Win+Down does.
Json Session::Minimise(const Words&) {
    ::ShowWindow(App().form, SW_MINIMIZE);
    remote::Sync(App().form);
    return {{"minimised", ::IsIconic(App().form) != FALSE}, {"t", Rounded(SinceOrigin())}};
}

// activate-other: a window of another program (this one) becomes the foreground window, for a
// moment.
Json Session::ActivateOther(const Words&) {
    const OwnWindow other;
    ::ShowWindow(other.Window(), SW_SHOWNORMAL);
    ::SetForegroundWindow(other.Window());
    const double end = Now() + kDefaultWaitMs;
    while (::GetForegroundWindow() != other.Window() && Now() < end)
        ::Sleep(5);
    remote::Sync(App().form);
    return {{"foreground", ::GetForegroundWindow() == other.Window()},
            {"t", Rounded(SinceOrigin())}};
}

// query-end-session REASON: may the session end? (REASON: shutdown, logoff, closeapp, critical)
Json Session::QueryEndSession(const Words& args) {
    return SendAtSessionEnd(App(), WM_QUERYENDSESSION, 0, SessionEndReason(args, 0));
}

// end-session yes|no REASON: the session ends now, or its end was called off.
Json Session::EndSession(const Words& args) {
    const std::string& ending = Arg(args, 0);
    if (ending != "yes" && ending != "no") throw std::runtime_error("end-session yes or no");
    return SendAtSessionEnd(App(), WM_ENDSESSION, ending == "yes", SessionEndReason(args, 1));
}

// hide CONTROL, show CONTROL: as another program hides or shows a window (ShowWindow).
Json Session::ShowOrHide(const Words& args) {
    const HWND control = Control(Arg(args, 0));
    remote::Show(control, command_ == "show");
    return {{"control", args[0]}, {"visible", ::IsWindowVisible(control) != FALSE}};
}

// disable CONTROL, enable CONTROL: EnableWindow from another program.
Json Session::EnableOrDisable(const Words& args) {
    const HWND control = Control(Arg(args, 0));
    remote::Enable(control, command_ == "enable");
    return {{"control", args[0]}, {"enabled", ::IsWindowEnabled(control) != FALSE}};
}

// place CONTROL LEFT TOP WIDTH HEIGHT: moved and sized from another program (SetWindowPos), in
// the form's client coordinates.
Json Session::PlaceControl(const Words& args) {
    const HWND control = Control(Arg(args, 0));
    const LONG left = std::stol(Arg(args, 1));
    const LONG top = std::stol(Arg(args, 2));
    remote::Place(control,
                  {left, top, left + std::stol(Arg(args, 3)), top + std::stol(Arg(args, 4))});
    return {{"control", args[0]}, {"rect", RectJson(remote::ClientRectIn(App().form, control))}};
}

// select CONTROL FROM TO: a selection in a text field (TO -1: to the end).
Json Session::SelectText(const Words& args) {
    remote::Select(Control(Arg(args, 0)), std::stoi(Arg(args, 1)), std::stoi(Arg(args, 2)));
    return {{"control", args[0]}};
}

Json Session::ReplaceSelection(const Words& args) {
    const HWND control = Control(Arg(args, 0));
    remote::ReplaceSelection(control, Utf16(Arg(args, 1)));
    return {{"control", args[0]}, {"value", remote::Narrow(remote::ReadText(control))}};
}

Json Session::Clipboard(const Words& args) {
    remote::SetClipboardText(Utf16(Arg(args, 0)));
    return {{"text", args[0]}};
}

Json Session::Paste(const Words& args) {
    const HWND control = Control(Arg(args, 0));
    remote::Paste(control);
    return {{"control", args[0]}, {"value", remote::Narrow(remote::ReadText(control))}};
}

Json Session::Undo(const Words& args) {
    const HWND control = Control(Arg(args, 0));
    const bool undone = remote::Undo(control);
    return {{"control", args[0]},
            {"undone", undone},
            {"value", remote::Narrow(remote::ReadText(control))}};
}

} // namespace automation
