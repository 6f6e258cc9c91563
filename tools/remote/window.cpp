// Another process's windows found and their texts, places and states read and changed from outside.
#include "remote/window.h"

#include "remote/error.h"
#include "remote/text_encoding.h"

namespace remote {
namespace {

constexpr UINT kAnswerTimeoutMs = 10000;

struct TopLevelSearch {
    std::wstring_view title;
    DWORD process;
    std::wstring_view className;
    std::vector<HWND> found;
};

BOOL CALLBACK CollectTopLevel(HWND window, LPARAM param) {
    auto& search = *reinterpret_cast<TopLevelSearch*>(param);
    DWORD process = 0;
    ::GetWindowThreadProcessId(window, &process);
    // A process of 0 matches any process. Returning TRUE on a mismatch matters: FALSE would end
    // the whole enumeration.
    if ((search.process != 0 && process != search.process) || !::IsWindowVisible(window))
        return TRUE;
    if (!search.className.empty() && ClassOf(window) != search.className) return TRUE;
    wchar_t title[256] = {};
    // Reads the title the system stores without messaging the owner. At most 255 characters fit,
    // so a longer title is cut and cannot match.
    const int length = ::InternalGetWindowText(window, title, 256);
    if (std::wstring_view(title, static_cast<std::size_t>(length)) == search.title)
        search.found.push_back(window);
    return TRUE;
}

GUITHREADINFO ThreadInfo(DWORD thread) {
    GUITHREADINFO info{};
    // GetGUIThreadInfo fails unless the size is set beforehand.
    info.cbSize = sizeof info;
    if (!::GetGUIThreadInfo(thread, &info)) ThrowLastError("GetGUIThreadInfo");
    return info;
}

} // namespace

DWORD_PTR Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam, const char* what) {
    DWORD_PTR answer = 0;
    // The return value tells only whether an answer came; the answer itself arrives separately, so
    // an answer of 0 is not mistaken for a failure.
    if (!::SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG, kAnswerTimeoutMs,
                               &answer))
        throw RemoteError(std::string("the program did not answer ") + what);
    return answer;
}

std::wstring ClassOf(HWND window) {
    wchar_t name[256] = {};
    ::GetClassNameW(window, name, 256);
    return name;
}

std::vector<HWND> Children(HWND parent) {
    std::vector<HWND> children;
    // GW_CHILD gives the first child in Z order and GW_HWNDNEXT the next sibling, so grandchildren
    // are not included.
    for (HWND child = ::GetWindow(parent, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        children.push_back(child);
    return children;
}

std::vector<HWND> FindTopLevel(std::wstring_view title, DWORD process,
                               std::wstring_view className) {
    TopLevelSearch search{title, process, className, {}};
    ::EnumWindows(CollectTopLevel, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The text may change between two messages, so one WM_GETTEXT reads it whole: a buffer that came
// back full is read again with more room.
std::wstring ReadText(HWND window) {
    for (std::size_t room = 256;; room *= 4) {
        std::wstring text(room, L'\0');
        const auto copied =
            Send(window, WM_GETTEXT, room, reinterpret_cast<LPARAM>(text.data()), "WM_GETTEXT");
        // WM_GETTEXT returns the length without the terminator. With room for 256, a result of 254
        // is taken as whole, while 255 may have been cut and is read again with room for 1024.
        if (copied + 1 < room) {
            text.resize(copied);
            return text;
        }
    }
}

void SetText(HWND window, std::wstring_view text) {
    // A string_view need not end in a null character, which WM_SETTEXT relies on, hence the copy.
    const std::wstring terminated(text);
    Send(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(terminated.c_str()), "WM_SETTEXT");
}

long ReadNumber(HWND window) {
    const std::wstring text = ReadText(window);
    std::size_t used = 0;
    long value = 0;
    try {
        value = std::stol(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    // The whole text must be used up: "12 " stops at 2 of 3 characters and throws, while " 12"
    // passes because stol skips leading blanks. Empty text and values too large for a long make
    // stol throw and end here with used at 0.
    if (used == 0 || used != text.size())
        throw RemoteError("not a whole number: \"" + Narrow(text) + "\"");
    return value;
}

RECT ScreenRect(HWND window) {
    RECT rect{};
    if (!::GetWindowRect(window, &rect)) ThrowLastError("GetWindowRect");
    return rect;
}

RECT ClientRectIn(HWND form, HWND child) {
    // The rectangle is mapped as two points, its corners, from the screen (nullptr) to the form's
    // client area.
    RECT rect = ScreenRect(child);
    ::MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

RECT ClientScreenRect(HWND form) {
    RECT client{};
    if (!::GetClientRect(form, &client)) ThrowLastError("GetClientRect");
    ::MapWindowPoints(form, nullptr, reinterpret_cast<POINT*>(&client), 2);
    return client;
}

POINT Center(const RECT& rect) {
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

HWND FocusOf(DWORD thread) {
    return ThreadInfo(thread).hwndFocus;
}

HWND CaptureOf(DWORD thread) {
    return ThreadInfo(thread).hwndCapture;
}

// For another thread's window the system sends the change to that thread and waits for it.
void Show(HWND window, bool shown) {
    ::ShowWindow(window, shown ? SW_SHOW : SW_HIDE);
    Sync(window);
}

void Enable(HWND window, bool enabled) {
    ::EnableWindow(window, enabled);
    Sync(window);
}

void Place(HWND window, const RECT& place) {
    // SetWindowPos wants a width and height, not a right and bottom edge. SWP_NOZORDER makes it
    // ignore the null insert-after window, and SWP_NOACTIVATE keeps the activation where it is.
    if (!::SetWindowPos(window, nullptr, place.left, place.top, place.right - place.left,
                        place.bottom - place.top, SWP_NOZORDER | SWP_NOACTIVATE))
        ThrowLastError("SetWindowPos");
    Sync(window);
}

void Sync(HWND window) {
    Send(window, WM_NULL, 0, 0, "WM_NULL");
}

} // namespace remote
