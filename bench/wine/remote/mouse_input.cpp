#include "mouse_input.h"

#include "remote_error.h"

namespace remote {
namespace {

INPUT MouseEvent(DWORD flags) {
    INPUT event{};
    event.type = INPUT_MOUSE;
    event.mi.dwFlags = flags;
    return event;
}

// Absolute coordinates are in 1/65536 of the primary screen; the system maps them back by
// multiplying and dropping the fraction, so round up to land on the intended pixel.
LONG Normalized(LONG pixel, int screenSize) {
    return static_cast<LONG>((static_cast<long long>(pixel) * 65536 + screenSize - 1) / screenSize);
}

} // namespace

MouseBatch& MouseBatch::MoveTo(POINT screen) {
    INPUT move = MouseEvent(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE);
    move.mi.dx = Normalized(screen.x, ::GetSystemMetrics(SM_CXSCREEN));
    move.mi.dy = Normalized(screen.y, ::GetSystemMetrics(SM_CYSCREEN));
    events_.push_back(move);
    return *this;
}

MouseBatch& MouseBatch::Down() {
    events_.push_back(MouseEvent(MOUSEEVENTF_LEFTDOWN));
    return *this;
}

MouseBatch& MouseBatch::Up() {
    events_.push_back(MouseEvent(MOUSEEVENTF_LEFTUP));
    return *this;
}

void MouseBatch::Send() {
    const auto count = static_cast<UINT>(events_.size());
    const UINT sent = ::SendInput(count, events_.data(), sizeof(INPUT));
    events_.clear();
    if (sent != count) ThrowLastError("SendInput");
}

} // namespace remote
