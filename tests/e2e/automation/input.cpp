#include "input.h"

#include <stdexcept>

namespace automation {
namespace {

void Send(std::vector<INPUT> events) {
    const UINT sent = SendInput(static_cast<UINT>(events.size()), events.data(), sizeof(INPUT));
    if (sent != events.size()) throw std::runtime_error("SendInput failed");
}

INPUT Mouse(DWORD flags) {
    INPUT event{};
    event.type = INPUT_MOUSE;
    event.mi.dwFlags = flags;
    return event;
}

bool IsExtended(WORD key) {
    switch (key) {
    case VK_UP:
    case VK_DOWN:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_HOME:
    case VK_END:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_INSERT:
    case VK_DELETE:
    case VK_RCONTROL:
    case VK_RMENU:
        return true;
    default:
        return false;
    }
}

INPUT Keyboard(WORD key, bool down) {
    INPUT event{};
    event.type = INPUT_KEYBOARD;
    event.ki.wVk = key;
    event.ki.wScan = static_cast<WORD>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
    event.ki.dwFlags = (down ? 0 : KEYEVENTF_KEYUP) | (IsExtended(key) ? KEYEVENTF_EXTENDEDKEY : 0);
    return event;
}

// Absolute coordinates are in 1/65536 of the primary screen; the system maps them back by
// multiplying and dropping the fraction, so round up to land on the intended pixel.
LONG Normalized(LONG pixel, int screenSize) {
    return static_cast<LONG>((static_cast<long long>(pixel) * 65536 + screenSize - 1) / screenSize);
}

// Where the pointer was last sent. Every button event carries this point again: under Wine on X
// a late echo of an earlier pointer move can otherwise land between the move and the press and
// put the press somewhere else (two clicks at alternating points then look like a double click).
bool haveTarget = false;
POINT target{};

INPUT AtTarget(INPUT event) {
    if (!haveTarget) return event;
    event.mi.dwFlags |= MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    event.mi.dx = Normalized(target.x, GetSystemMetrics(SM_CXSCREEN));
    event.mi.dy = Normalized(target.y, GetSystemMetrics(SM_CYSCREEN));
    return event;
}

} // namespace

POINT MoveTo(POINT screen) {
    haveTarget = true;
    target = screen;
    Send({AtTarget(Mouse(0))});
    POINT now{};
    GetCursorPos(&now);
    return now;
}

void LeftButton(bool down) {
    Send({AtTarget(Mouse(down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP))});
}

void DoubleClick() {
    const INPUT down = AtTarget(Mouse(MOUSEEVENTF_LEFTDOWN));
    const INPUT up = AtTarget(Mouse(MOUSEEVENTF_LEFTUP));
    Send({down, up, down, up});
}

void KeyDown(WORD key) {
    Send({Keyboard(key, true)});
}
void KeyUp(WORD key) {
    Send({Keyboard(key, false)});
}

void Key(WORD key, const std::vector<WORD>& modifiers) {
    std::vector<INPUT> events;
    for (WORD modifier : modifiers)
        events.push_back(Keyboard(modifier, true));
    events.push_back(Keyboard(key, true));
    events.push_back(Keyboard(key, false));
    for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it)
        events.push_back(Keyboard(*it, false));
    Send(events);
}

void Type(std::wstring_view text) {
    for (const wchar_t c : text) {
        INPUT down{};
        down.type = INPUT_KEYBOARD;
        down.ki.wScan = static_cast<WORD>(c);
        down.ki.dwFlags = KEYEVENTF_UNICODE;
        INPUT up = down;
        up.ki.dwFlags |= KEYEVENTF_KEYUP;
        Send({down, up});
    }
}

} // namespace automation
