/*
 * Polls for another process's window, sorts its child controls by class, and then reads or
 * measures them. WaitForSpinWindow repeats FindVisibleWindow and FindControls until both succeed
 * in one attempt, and only then records the thread id that CaptureOf takes. Messages to the
 * program go through Send, whose bounded wait turns a silent program into an exception rather than
 * a blocked caller.
 */
#include "program_window.h"

#include "deadline.h"
#include "remote_error.h"

#include <vector>

namespace remote {
namespace {

constexpr UINT kAnswerTimeoutMs = 10000;

struct TopLevelSearch {
    DWORD process;
    std::wstring_view title;
    std::optional<HWND> found;
};

// Returning FALSE ends the enumeration, so the first match wins. The title must match exactly, and
// the buffer holds 63 characters and a terminator, so a longer title is cut and cannot match.
BOOL CALLBACK MatchTopLevel(HWND window, LPARAM param) {
    auto& search = *reinterpret_cast<TopLevelSearch*>(param);
    DWORD process = 0;
    ::GetWindowThreadProcessId(window, &process);
    if (process != search.process || !::IsWindowVisible(window)) return TRUE;
    // The title as the system keeps it: no message to a program that may still be starting.
    wchar_t title[64] = {};
    const int length = ::InternalGetWindowText(window, title, 64);
    if (std::wstring_view(title, static_cast<std::size_t>(length)) != search.title) return TRUE;
    search.found = window;
    return FALSE;
}

std::wstring ClassOf(HWND window) {
    wchar_t name[128] = {};
    ::GetClassNameW(window, name, 128);
    return name;
}

// Fills the controls from the form's direct children; false while any is missing.
bool FindControls(SpinWindow& w) {
    // WaitForSpinWindow calls this repeatedly with the same object. Without the reset, handles
    // kept from an incomplete attempt would trip the duplicate check below.
    w.spin = w.edit = w.label = nullptr;
    for (HWND child = ::GetWindow(w.form, GW_CHILD); child;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        const std::wstring kind = ClassOf(child);
        HWND& slot = ::lstrcmpiW(kind.c_str(), L"Edit") == 0     ? w.edit
                     : ::lstrcmpiW(kind.c_str(), L"Static") == 0 ? w.label
                                                                 : w.spin;
        // Any class other than Edit and Static lands in the spin slot, so two such children throw
        // even if their classes differ.
        if (slot) throw RemoteError("the window has two controls of class " + Narrow(kind));
        slot = child;
    }
    return w.spin && w.edit && w.label;
}

DWORD_PTR Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam, const char* what) {
    DWORD_PTR answer = 0;
    // The system carries WM_GETTEXT buffers between processes, so callers may pass pointers to
    // their own memory. SMTO_ABORTIFHUNG can give up before the full timeout if the receiver
    // appears hung.
    if (!::SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG, kAnswerTimeoutMs,
                               &answer))
        throw RemoteError(std::string("the program did not answer ") + what);
    return answer;
}

} // namespace

std::string Narrow(std::wstring_view text) {
    // WideCharToMultiByte treats a zero length as an error, so empty text returns early.
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    const int length =
        ::WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), size, result.data(), length, nullptr, nullptr);
    return result;
}

std::optional<HWND> FindVisibleWindow(DWORD process, std::wstring_view title) {
    TopLevelSearch search{process, title, std::nullopt};
    ::EnumWindows(MatchTopLevel, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

SpinWindow WaitForSpinWindow(DWORD process, std::wstring_view title,
                             std::chrono::milliseconds timeout) {
    SpinWindow w;
    const bool found = WaitUntil(
        [&] {
            const auto form = FindVisibleWindow(process, title);
            if (!form) return false;
            w.form = *form;
            return FindControls(w);
        },
        timeout, std::chrono::milliseconds(5));
    if (!found) throw RemoteError("the window " + Narrow(title) + " did not appear");
    w.thread = ::GetWindowThreadProcessId(w.form, nullptr);
    return w;
}

std::wstring ReadText(HWND window) {
    // One round trip for the short texts read here; a longer one is read again at its length.
    std::wstring text(256, L'\0');
    auto copied =
        Send(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), "WM_GETTEXT");
    // The count leaves out the terminator, so 255 characters in the 256 buffer may be a whole text
    // or a cut one, and both are read again.
    if (copied + 1 >= text.size()) {
        const auto length = Send(window, WM_GETTEXTLENGTH, 0, 0, "WM_GETTEXTLENGTH");
        text.assign(length + 1, L'\0');
        copied = Send(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                      "WM_GETTEXT");
    }
    // Drops the terminator and any excess, as the reported length may exceed what was copied.
    text.resize(copied);
    return text;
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
    // std::stol stops at the first character it cannot use: "1,234" gives 1 with one character
    // used of five, and is refused. Text without a number or out of range arrives here with zero
    // used.
    if (used == 0 || used != text.size())
        throw RemoteError("not a whole number: \"" + Narrow(text) + "\"");
    return value;
}

HWND CaptureOf(DWORD thread) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!::GetGUIThreadInfo(thread, &info)) ThrowLastError("GetGUIThreadInfo");
    return info.hwndCapture;
}

RECT ScreenRect(HWND window) {
    RECT rect{};
    if (!::GetWindowRect(window, &rect)) ThrowLastError("GetWindowRect");
    return rect;
}

// For top 100, bottom 125, left 10, right 30 and apart 6, half is 12, the rows are 106 and 119,
// and the columns 17 and 23. Nothing clamps the columns, so `apart` must stay below the control's
// width.
SpinPoints SpinButtonPoints(HWND spin, LONG apart) {
    // The same split as the spin control's own: the upper half and the lower half, the middle
    // row of an odd height belonging to neither.
    const RECT r = ScreenRect(spin);
    const LONG half = (r.bottom - r.top) / 2;
    const LONG upY = r.top + half / 2;
    const LONG downY = r.top + half + (r.bottom - r.top) % 2 + half / 2;
    const LONG midX = (r.left + r.right) / 2;
    const LONG left = midX - apart / 2;
    const LONG right = left + apart;
    return {{{left, upY}, {right, upY}}, {{left, downY}, {right, downY}}};
}

void Sync(HWND window) {
    // WM_NULL asks for no work; the answer shows only that the thread is handling sent messages,
    // and posted ones may still be waiting.
    Send(window, WM_NULL, 0, 0, "WM_NULL");
}

} // namespace remote
