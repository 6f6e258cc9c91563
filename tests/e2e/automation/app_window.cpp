/*
 * Finds a running program's form and message boxes by window class, title and process, and reads
 * them through calls and messages that cross the process boundary. WaitForForm and WaitForDialog
 * share one scheme: poll the top-level windows every 20 ms, then walk the children of the single
 * match to fill in the result. The AppWindow from WaitForForm carries the thread and process ids
 * that FocusOf and WaitForDialog need, so it has to be obtained first. Timeouts and ambiguous
 * matches end in std::runtime_error.
 */
#include "app_window.h"

#include <stdexcept>

namespace automation {
namespace {

// Bounds one message, not a whole wait: the polling loops check their own deadline only between
// scans, so a slow window can stretch a wait beyond its timeout.
constexpr UINT kMessageTimeoutMs = 5000;

struct TopLevelSearch {
    std::wstring_view className;
    std::wstring_view title;
    DWORD process = 0; // 0: any
    std::vector<HWND> found;
};

// The title is compared last because reading it sends a message to the window's thread and may
// block; the cheaper tests spare unrelated windows that.
BOOL CALLBACK CollectTopLevel(HWND window, LPARAM param) {
    auto& search = *reinterpret_cast<TopLevelSearch*>(param);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (IsWindowVisible(window) && ClassOf(window) == search.className &&
        (search.process == 0 || process == search.process) &&
        (search.title.empty() || ReadText(window) == search.title))
        search.found.push_back(window);
    // TRUE continues the enumeration, so that callers can see duplicates.
    return TRUE;
}

std::vector<HWND> TopLevel(std::wstring_view className, std::wstring_view title,
                           DWORD process = 0) {
    TopLevelSearch search{className, title, process, {}};
    EnumWindows(CollectTopLevel, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::vector<HWND> Children(HWND parent) {
    std::vector<HWND> children;
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        children.push_back(child);
    return children;
}

// Null means no such child yet, which WaitForForm treats as a reason to poll again; a second match
// throws.
HWND OnlyChild(HWND parent, std::wstring_view className) {
    HWND found = nullptr;
    for (HWND child : Children(parent)) {
        if (ClassOf(child) != className) continue;
        if (found) throw std::runtime_error("more than one child of class " + ToNarrow(className));
        found = child;
    }
    return found;
}

} // namespace

std::string ToNarrow(std::wstring_view ascii) {
    return {ascii.begin(), ascii.end()};
}

// If the call fails, the zeroed buffer yields an empty name, which matches no class searched for
// here.
std::wstring ClassOf(HWND window) {
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    return name;
}

AppWindow WaitForForm(std::wstring_view title, DWORD timeoutMs) {
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    for (;;) {
        const auto forms = TopLevel(L"BriskForm", title);
        if (forms.size() > 1) throw std::runtime_error("more than one program window is open");
        if (forms.size() == 1) {
            AppWindow app;
            app.form = forms.front();
            app.thread = GetWindowThreadProcessId(app.form, &app.process);
            app.updown = OnlyChild(app.form, L"BriskUpDown");
            app.edit = OnlyChild(app.form, L"Edit");
            app.label = OnlyChild(app.form, L"Static");
            // A form still creating its controls is looked up afresh on the next round.
            if (app.updown && app.edit && app.label) return app;
        }
        // Tested after the scan, so even a timeout of 0 gets one look.
        if (GetTickCount64() > deadline)
            throw std::runtime_error("the program window did not appear");
        Sleep(20);
    }
}

HWND Control(const AppWindow& app, std::string_view name) {
    if (name == "form") return app.form;
    if (name == "updown") return app.updown;
    if (name == "edit") return app.edit;
    if (name == "label") return app.label;
    throw std::runtime_error("unknown control " + std::string(name));
}

RECT ScreenRect(HWND window) {
    RECT rect{};
    if (!GetWindowRect(window, &rect)) throw std::runtime_error("GetWindowRect failed");
    return rect;
}

RECT ClientRectIn(HWND form, HWND child) {
    RECT rect = ScreenRect(child);
    // The null source means screen coordinates, and the count of 2 converts both corners of the
    // RECT: with the client origin at x = 100, a left edge of 110 becomes 10.
    MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// The text may change between two messages, so one WM_GETTEXT reads it whole: a buffer that
// came back full is read again with more room.
std::wstring ReadText(HWND window) {
    for (std::size_t room = 256;; room *= 4) {
        std::wstring text(room, L'\0');
        DWORD_PTR copied = 0;
        if (!SendMessageTimeoutW(window, WM_GETTEXT, room, reinterpret_cast<LPARAM>(text.data()),
                                 SMTO_ABORTIFHUNG, kMessageTimeoutMs, &copied))
            throw std::runtime_error("the program did not answer WM_GETTEXT");
        // WM_GETTEXT copies at most room - 1 characters: with room 256, 254 copied is accepted,
        // while 255 may be cut short and is read again with 1024.
        if (copied + 1 < room) {
            text.resize(copied);
            return text;
        }
    }
}

HWND FocusOf(const AppWindow& app) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(app.thread, &info)) throw std::runtime_error("GetGUIThreadInfo failed");
    return info.hwndFocus;
}

Dialog WaitForDialog(const AppWindow& app, std::wstring_view title, DWORD timeoutMs) {
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    for (;;) {
        const auto boxes = TopLevel(L"#32770", title, app.process);
        if (boxes.size() == 1) {
            Dialog dialog{boxes.front(), {}, {}};
            for (HWND child : Children(dialog.window)) {
                const auto kind = ClassOf(child);
                if (kind == L"Button") dialog.buttons.emplace_back(ReadText(child), child);
                // The message is the one static control with text; the icon's has none.
                if (kind == L"Static" && dialog.text.empty()) dialog.text = ReadText(child);
            }
            return dialog;
        }
        if (boxes.size() > 1) throw std::runtime_error("more than one message box is open");
        if (GetTickCount64() > deadline) throw std::runtime_error("no message box appeared");
        Sleep(20);
    }
}

// WM_NULL has no effect of its own. Sent messages are handled ahead of posted ones, so posted
// messages may still be queued on return.
void Sync(HWND window) {
    DWORD_PTR ignored = 0;
    if (!SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, kMessageTimeoutMs, &ignored))
        throw std::runtime_error("the program does not answer messages");
}

} // namespace automation
