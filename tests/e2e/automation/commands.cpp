#include "commands.h"

#include "input.h"
#include "json_out.h"

#include <cctype>
#include <cstdio>
#include <map>
#include <stdexcept>

namespace automation {
namespace {

constexpr DWORD kDefaultWaitMs = 10000;

DWORD MsArg(const Words& args, std::size_t index, DWORD fallback) {
    return args.size() > index ? static_cast<DWORD>(std::stoul(args[index])) : fallback;
}

const std::string& Arg(const Words& args, std::size_t index) {
    if (args.size() <= index) throw std::runtime_error("missing argument");
    return args[index];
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

std::string Json(const RECT& r) {
    return "{\"left\": " + std::to_string(r.left) + ", \"top\": " + std::to_string(r.top) +
           ", \"width\": " + std::to_string(r.right - r.left) +
           ", \"height\": " + std::to_string(r.bottom - r.top) + "}";
}

POINT Center(const RECT& r) {
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// The close box of a caption: the system says which point of the frame is what.
POINT CloseBox(HWND form) {
    const RECT outer = ScreenRect(form);
    for (LONG y = outer.top; y < outer.top + 40; y += 2)
        for (LONG x = outer.right - 1; x > outer.right - 80; x -= 2) {
            DWORD_PTR hit = 0;
            SendMessageTimeoutW(form, WM_NCHITTEST, 0, MAKELPARAM(x, y), SMTO_ABORTIFHUNG, 5000,
                                &hit);
            if (hit == HTCLOSE) return {x - 3, y + 3};
        }
    throw std::runtime_error("the window has no close box");
}

} // namespace

Session::Session() {
    QueryPerformanceFrequency(&frequency_);
}

double Session::Now() const {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) * 1000.0 / static_cast<double>(frequency_.QuadPart);
}

const AppWindow& Session::App() const {
    if (!haveApp_) throw std::runtime_error("no window yet: run wait-window first");
    return app_;
}

// Points by name: the two arrow buttons of the spin control as it is placed now, the centre of
// a control, a point away from the window, or "x,y" in the form's client coordinates.
POINT Session::PointOf(const std::string& name) const {
    const AppWindow& app = App();
    if (name == "up" || name == "down") {
        const RECT r = ScreenRect(app.updown);
        const LONG half = (r.bottom - r.top) / 2;
        const LONG top = name == "up" ? r.top : r.top + half + (r.bottom - r.top) % 2;
        return {(r.left + r.right) / 2, top + half / 2};
    }
    if (name == "away") {
        const RECT r = ScreenRect(app.form);
        return {r.right + 60, r.top + 60};
    }
    if (name == "close-box") return CloseBox(app.form);
    if (const auto comma = name.find(','); comma != std::string::npos) {
        POINT p{std::stol(name.substr(0, comma)), std::stol(name.substr(comma + 1))};
        ClientToScreen(app.form, &p);
        return p;
    }
    return Center(ScreenRect(Control(app, name)));
}

void Session::Run(const Words& words) {
    using Handler = void (Session::*)(const Words&);
    static const std::map<std::string, Handler> commands = {
        {"wait-window", &Session::WaitWindow},
        {"text", &Session::Text},
        {"rect", &Session::Rect},
        {"focus", &Session::Focus},
        {"thousands", &Session::Thousands},
        {"move", &Session::Move},
        {"press", &Session::Press},
        {"release", &Session::Release},
        {"click", &Session::Click},
        {"dblclick", &Session::DoubleClickAt},
        {"key", &Session::KeyPress},
        {"key-repeat", &Session::KeyRepeat},
        {"type", &Session::TypeText},
        {"post-char", &Session::PostChars},
        {"sample", &Session::Sample},
        {"wait-text", &Session::WaitText},
        {"settle", &Session::Settle},
        {"close", &Session::Close},
        {"wait-gone", &Session::WaitGone},
        {"wait-dialog", &Session::WaitDialogBox},
        {"dialog-click", &Session::DialogClick}};
    command_ = words.at(0);
    const auto it = commands.find(command_);
    if (it == commands.end()) throw std::runtime_error("unknown command " + command_);
    (this->*it->second)(Words(words.begin() + 1, words.end()));
}

void Session::WaitWindow(const Words& args) {
    const double start = Now();
    app_ = WaitForForm(ToUtf16(Arg(args, 0)), MsArg(args, 1, kDefaultWaitMs));
    haveApp_ = true;
    Line().Str("cmd", command_).Ms("ms", Now() - start).Print();
}

void Session::Text(const Words& args) {
    const std::string& name = Arg(args, 0);
    Line()
        .Str("cmd", command_)
        .Str("control", name)
        .Str("value", ReadText(Control(App(), name)))
        .Print();
}

void Session::Rect(const Words& args) {
    const std::string& name = Arg(args, 0);
    const AppWindow& app = App();
    Line line;
    line.Str("cmd", command_).Str("control", name);
    if (name == "form") {
        RECT client{};
        GetClientRect(app.form, &client);
        POINT origin{0, 0};
        ClientToScreen(app.form, &origin);
        line.Raw("outer", Json(ScreenRect(app.form)))
            .Raw("client",
                 Json({origin.x, origin.y, origin.x + client.right, origin.y + client.bottom}));
    } else {
        line.Raw("rect", Json(ClientRectIn(app.form, Control(app, name))));
    }
    line.Print();
}

void Session::Focus(const Words&) {
    const AppWindow& app = App();
    const HWND focus = FocusOf(app);
    std::string name = focus ? ToUtf8(ClassOf(focus)) : "none";
    for (const char* control : {"form", "updown", "edit", "label"})
        if (focus && focus == Control(app, control)) name = control;
    Line().Str("cmd", command_).Str("focus", name).Print();
}

void Session::Thousands(const Words&) {
    wchar_t separator[8] = {};
    GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_STHOUSAND, separator, 8);
    Line().Str("cmd", command_).Str("value", std::wstring_view(separator)).Print();
}

void Session::Move(const Words& args) {
    const POINT want = PointOf(Arg(args, 0));
    const POINT got = MoveTo(want);
    Line()
        .Str("cmd", command_)
        .Str("to", args[0])
        .Bool("exact", got.x == want.x && got.y == want.y)
        .Ms("t", SinceOrigin())
        .Print();
}

// A press starts the clock that `sample` and later commands report times against.
void Session::Press(const Words& args) {
    if (!args.empty()) MoveTo(PointOf(args[0]));
    origin_ = Now();
    LeftButton(true);
    Line().Str("cmd", command_).Ms("t", 0).Print();
}

void Session::Release(const Words& args) {
    if (!args.empty()) MoveTo(PointOf(args[0]));
    const double t = SinceOrigin();
    LeftButton(false);
    Line().Str("cmd", command_).Ms("t", t).Print();
}

void Session::Click(const Words& args) {
    MoveTo(PointOf(Arg(args, 0)));
    LeftButton(true);
    LeftButton(false);
    Line().Str("cmd", command_).Str("at", args[0]).Print();
}

void Session::DoubleClickAt(const Words& args) {
    MoveTo(PointOf(Arg(args, 0)));
    DoubleClick();
    Line().Str("cmd", command_).Str("at", args[0]).Print();
}

void Session::KeyPress(const Words& args) {
    std::vector<WORD> modifiers;
    for (std::size_t i = 1; i < args.size(); ++i)
        modifiers.push_back(KeyCode(args[i]));
    Key(KeyCode(Arg(args, 0)), modifiers);
    Line()
        .Str("cmd", command_)
        .Str("key", args[0])
        .Num("modifiers", static_cast<long long>(modifiers.size()))
        .Print();
}

// A key held down long enough for the keyboard to repeat it: several presses, one release.
void Session::KeyRepeat(const Words& args) {
    const WORD key = KeyCode(Arg(args, 0));
    const DWORD count = MsArg(args, 1, 3);
    for (DWORD i = 0; i < count; ++i)
        KeyDown(key);
    KeyUp(key);
    Line().Str("cmd", command_).Str("key", args[0]).Num("presses", count).Print();
}

void Session::TypeText(const Words& args) {
    Type(ToUtf16(Arg(args, 0)));
    Line().Str("cmd", command_).Str("text", args[0]).Print();
}

// Characters posted straight to a control, with no key going down: as an input method or the
// numeric pad with Alt delivers them.
void Session::PostChars(const Words& args) {
    const HWND control = Control(App(), Arg(args, 0));
    for (wchar_t c : ToUtf16(Arg(args, 1)))
        PostMessageW(control, WM_CHAR, static_cast<WPARAM>(c), 1);
    Line().Str("cmd", command_).Str("control", args[0]).Str("text", args[1]).Print();
}

// Polls the field's text as fast as the program answers for `ms` milliseconds and reports each
// change with its time since the last press.
void Session::Sample(const Words& args) {
    const HWND edit = App().edit;
    const double end = Now() + MsArg(args, 0, 1000);
    std::wstring last = ReadText(edit);
    const std::string initial = ToUtf8(last);
    std::string changes = "[";
    long long polls = 0;
    const double from = SinceOrigin();
    while (Now() < end) {
        std::wstring text = ReadText(edit);
        ++polls;
        if (text != last) {
            char time[32];
            std::snprintf(time, sizeof time, "%.1f", SinceOrigin());
            changes += (changes.size() > 1 ? ", [" : "[") + std::string(time) + ", " +
                       Quoted(ToUtf8(text)) + "]";
            last = std::move(text);
        }
        Sleep(1);
    }
    Line()
        .Str("cmd", command_)
        .Ms("from", from)
        .Ms("to", SinceOrigin())
        .Str("initial", initial)
        .Raw("changes", changes + "]")
        .Num("polls", polls)
        .Print();
}

void Session::WaitText(const Words& args) {
    const std::string& name = Arg(args, 0);
    const std::wstring want = ToUtf16(Arg(args, 1));
    const HWND control = Control(App(), name);
    const double start = Now();
    const double end = start + MsArg(args, 2, kDefaultWaitMs);
    std::wstring text = ReadText(control);
    while (text != want && Now() < end) {
        Sleep(2);
        text = ReadText(control);
    }
    Line()
        .Str("cmd", command_)
        .Str("control", name)
        .Str("value", text)
        .Bool("ok", text == want)
        .Ms("ms", Now() - start)
        .Print();
}

// Gives the program time to handle what was sent, then makes sure it answers messages.
void Session::Settle(const Words& args) {
    Sleep(MsArg(args, 0, 300));
    Sync(App().form);
    Line().Str("cmd", command_).Print();
}

void Session::Close(const Words&) {
    PostMessageW(App().form, WM_CLOSE, 0, 0);
    Line().Str("cmd", command_).Print();
}

void Session::WaitGone(const Words& args) {
    const double start = Now();
    const double end = start + MsArg(args, 0, kDefaultWaitMs);
    while (IsWindow(App().form) && Now() < end)
        Sleep(5);
    Line().Str("cmd", command_).Bool("ok", !IsWindow(App().form)).Ms("ms", Now() - start).Print();
}

void Session::WaitDialogBox(const Words& args) {
    dialog_ = WaitForDialog(App(), ToUtf16(Arg(args, 0)), MsArg(args, 1, kDefaultWaitMs));
    std::string buttons = "[";
    for (const auto& [text, window] : dialog_.buttons)
        buttons += (buttons.size() > 1 ? ", " : "") + Quoted(ToUtf8(text));
    Line().Str("cmd", command_).Str("text", dialog_.text).Raw("buttons", buttons + "]").Print();
}

void Session::DialogClick(const Words& args) {
    const std::wstring want = ToUtf16(Arg(args, 0));
    for (const auto& [text, window] : dialog_.buttons) {
        if (text != want) continue;
        MoveTo(Center(ScreenRect(window)));
        LeftButton(true);
        LeftButton(false);
        Line().Str("cmd", command_).Str("button", args[0]).Print();
        return;
    }
    throw std::runtime_error("the message box has no button " + args[0]);
}

} // namespace automation
