#include "mouse_input.h"

#include "remote_error.h"

namespace remote {
namespace {

// Absolute coordinates are in 1/65536 of the primary screen; the system maps them back by
// multiplying and dropping the fraction, so round up to land on the intended pixel.
LONG Normalized(LONG pixel, int screenSize) {
    return static_cast<LONG>((static_cast<long long>(pixel) * 65536 + screenSize - 1) / screenSize);
}

} // namespace

MouseBatch& MouseBatch::Add(DWORD flags, POINT screen) {
    INPUT event{};
    event.type = INPUT_MOUSE;
    event.mi.dwFlags = flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    event.mi.dx = Normalized(screen.x, ::GetSystemMetrics(SM_CXSCREEN));
    event.mi.dy = Normalized(screen.y, ::GetSystemMetrics(SM_CYSCREEN));
    events_.push_back(event);
    return *this;
}

MouseBatch& MouseBatch::MoveTo(POINT screen) {
    return Add(0, screen);
}
MouseBatch& MouseBatch::Down(POINT screen) {
    return Add(MOUSEEVENTF_LEFTDOWN, screen);
}
MouseBatch& MouseBatch::Up(POINT screen) {
    return Add(MOUSEEVENTF_LEFTUP, screen);
}

void MouseBatch::Send() {
    const auto count = static_cast<UINT>(events_.size());
    const UINT sent = ::SendInput(count, events_.data(), sizeof(INPUT));
    events_.clear();
    if (sent != count) ThrowLastError("SendInput");
}

} // namespace remote
