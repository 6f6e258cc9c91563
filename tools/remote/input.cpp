// Real mouse and keyboard input made with SendInput.
#include "remote/input.h"

#include "remote/error.h"

namespace remote {
namespace {

// Absolute coordinates are in 1/65536 of the primary screen; the system maps them back by
// multiplying and dropping the fraction, so round up to land on the intended pixel.
LONG Normalized(LONG pixel, int screenSize) {
    // Worked example: pixel 100 on a screen 1920 wide gives 6555519 / 1920 = 3414, which maps back
    // to 100.02 and so to pixel 100; rounding down would give 3413, which maps back to 99. The
    // product is taken in 64 bits because 32768 * 65536 no longer fits a LONG.
    return static_cast<LONG>((static_cast<long long>(pixel) * 65536 + screenSize - 1) / screenSize);
}

struct ButtonFlags {
    DWORD down;
    DWORD up;
    DWORD data;
};

// Both side buttons share one pair of flags, so only `data` tells them apart; for the other
// buttons it must stay 0. Left leaves the switch for the final return, which also serves a value
// outside the enumeration.
ButtonFlags FlagsOf(Button button) {
    switch (button) {
    case Button::Right:
        return {MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP, 0};
    case Button::Middle:
        return {MOUSEEVENTF_MIDDLEDOWN, MOUSEEVENTF_MIDDLEUP, 0};
    case Button::Side1:
        return {MOUSEEVENTF_XDOWN, MOUSEEVENTF_XUP, XBUTTON1};
    case Button::Side2:
        return {MOUSEEVENTF_XDOWN, MOUSEEVENTF_XUP, XBUTTON2};
    case Button::Left:
        break;
    }
    return {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, 0};
}

// Empties `events` before checking the result, so a batch that failed is not sent again by the
// next Send. An empty batch passes, as 0 sent equals 0 asked for.
void SendAll(std::vector<INPUT>& events) {
    const auto count = static_cast<UINT>(events.size());
    const UINT sent = ::SendInput(count, events.data(), sizeof(INPUT));
    events.clear();
    if (sent != count) ThrowLastError("SendInput");
}

// These keys share their scan codes with other keys, such as the numeric pad's arrows or the left
// Ctrl and Alt; the extended flag tells them apart.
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
    case VK_LWIN:
    case VK_RWIN:
        return true;
    default:
        return false;
    }
}

INPUT Keyboard(WORD key, bool down) {
    INPUT event{};
    event.type = INPUT_KEYBOARD;
    event.ki.wVk = key;
    event.ki.wScan = static_cast<WORD>(::MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
    event.ki.dwFlags = (down ? 0 : KEYEVENTF_KEYUP) | (IsExtended(key) ? KEYEVENTF_EXTENDEDKEY : 0);
    return event;
}

} // namespace

// The move flags are merged in here, so a caller passes just the button's part, and MoveTo passes
// 0 for a plain move. Nothing reaches the system until Send.
MouseBatch& MouseBatch::Add(DWORD flags, DWORD data, POINT screen) {
    INPUT event{};
    event.type = INPUT_MOUSE;
    event.mi.dwFlags = flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    event.mi.mouseData = data;
    event.mi.dx = Normalized(screen.x, ::GetSystemMetrics(SM_CXSCREEN));
    event.mi.dy = Normalized(screen.y, ::GetSystemMetrics(SM_CYSCREEN));
    events_.push_back(event);
    return *this;
}

MouseBatch& MouseBatch::MoveTo(POINT screen) {
    return Add(0, 0, screen);
}
MouseBatch& MouseBatch::Down(POINT screen, Button button) {
    const ButtonFlags flags = FlagsOf(button);
    return Add(flags.down, flags.data, screen);
}
MouseBatch& MouseBatch::Up(POINT screen, Button button) {
    const ButtonFlags flags = FlagsOf(button);
    return Add(flags.up, flags.data, screen);
}

void MouseBatch::Send() {
    SendAll(events_);
}

POINT PointerPosition() {
    POINT now{};
    if (!::GetCursorPos(&now)) ThrowLastError("GetCursorPos");
    return now;
}

// Modifiers go down in the order given and come up in reverse: Z with {Ctrl, Shift} makes six
// events, Ctrl down, Shift down, Z down, Z up, Shift up, Ctrl up. They go out in a single
// SendInput call.
void Key(WORD key, const std::vector<WORD>& modifiers) {
    std::vector<INPUT> events;
    for (WORD modifier : modifiers)
        events.push_back(Keyboard(modifier, true));
    events.push_back(Keyboard(key, true));
    events.push_back(Keyboard(key, false));
    for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it)
        events.push_back(Keyboard(*it, false));
    SendAll(events);
}

// The key stays down for the whole system until a matching KeyUp, so the caller must pair the two.
void KeyDown(WORD key) {
    std::vector<INPUT> events{Keyboard(key, true)};
    SendAll(events);
}

void KeyUp(WORD key) {
    std::vector<INPUT> events{Keyboard(key, false)};
    SendAll(events);
}

// With KEYEVENTF_UNICODE the scan code field carries a UTF-16 unit and wVk must stay 0. A
// character beyond 0xFFFF goes out as its two surrogates, each with its own press and release. If
// a send fails, the characters before it have already been typed.
void Type(std::wstring_view text) {
    for (const wchar_t c : text) {
        INPUT down{};
        down.type = INPUT_KEYBOARD;
        down.ki.wScan = static_cast<WORD>(c);
        down.ki.dwFlags = KEYEVENTF_UNICODE;
        INPUT up = down;
        up.ki.dwFlags |= KEYEVENTF_KEYUP;
        std::vector<INPUT> events{down, up};
        SendAll(events);
    }
}

} // namespace remote
