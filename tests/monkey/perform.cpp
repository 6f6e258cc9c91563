// Each of the monkey's actions done on the program: real input, or another program's change to the
// field.
#include "perform.h"

#include "remote/deadline.h"
#include "remote/edit_field.h"
#include "remote/window.h"

#include <algorithm>
#include <thread>

namespace monkey {
namespace {

using std::chrono::milliseconds;

constexpr auto kPressTimeout = milliseconds(1000);
constexpr auto kFocusTimeout = milliseconds(1000);
// How far from the control a held pointer goes when it leaves it.
constexpr LONG kOffDistance = 25;
// The sizes another program gives the field.
constexpr LONG kMinWidth = 16, kMaxWidth = 150, kMinHeight = 14, kMaxHeight = 60;

LONG Within(LONG low, double fraction, LONG span) {
    return low + std::clamp(static_cast<LONG>(fraction * static_cast<double>(span)), LONG{0},
                            std::max(LONG{0}, span - 1));
}

// A point on an arrow: the upper half steps up, the lower half down (the middle row of an odd
// height is neither's).
POINT OnArrow(const RECT& spin, bool up, double x, double y) {
    const LONG half = (spin.bottom - spin.top) / 2;
    const LONG top = up ? spin.top : spin.bottom - half;
    return {Within(spin.left, x, spin.right - spin.left), Within(top, y, half)};
}

// A point on the row where the arrows meet, or the one just below it.
POINT OnEdge(const RECT& spin, double x, double y) {
    const LONG row = spin.top + (spin.bottom - spin.top - 1) / 2 + (y < 0.5 ? 0 : 1);
    return {Within(spin.left, x, spin.right - spin.left), row};
}

// A point beside the control inside the form, where a held pointer goes when it leaves.
POINT OffControl(const RECT& spin, const RECT& client) {
    const LONG y = (spin.top + spin.bottom) / 2;
    if (spin.right + kOffDistance < client.right) return {spin.right + kOffDistance, y};
    return {std::max(client.left + 1, spin.left - kOffDistance), y};
}

void Pause(int ms) {
    std::this_thread::sleep_for(milliseconds(ms));
}

void Hold(const Action& a, const ProgramUnderTest& program, const RECT& spin) {
    const auto& w = program.Window();
    const POINT on = OnArrow(spin, a.up, a.x, a.y);
    const POINT off = OffControl(spin, remote::ClientScreenRect(w.form));
    remote::MouseBatch().Down(on).Send();
    // A press on a hidden or disabled control takes no capture: the hold goes on regardless.
    remote::WaitUntil([&] { return remote::CaptureOf(w.thread) == w.spin; }, kPressTimeout);
    if (a.moveOff) {
        Pause(a.holdMs / 3);
        remote::MouseBatch().MoveTo(off).Send();
        Pause(a.holdMs / 3);
        remote::MouseBatch().MoveTo(on).Send();
        Pause(a.holdMs - 2 * (a.holdMs / 3));
    } else {
        Pause(a.holdMs);
    }
    remote::MouseBatch().Up(a.releaseOff ? off : on).Send();
}

// The pointer rests on an arrow (and maybe the other one), then goes away from the control, or
// from the form: it shows the arrows hot and steps nothing.
void Hover(const Action& a, const ProgramUnderTest& program, const RECT& spin) {
    const auto& w = program.Window();
    const RECT client = remote::ClientScreenRect(w.form);
    remote::MouseBatch().MoveTo(OnArrow(spin, a.up, a.x, a.y)).Send();
    Pause(a.restMs);
    if (a.otherArrow) {
        remote::MouseBatch().MoveTo(OnArrow(spin, !a.up, a.x, a.y)).Send();
        Pause(a.restMs);
    }
    const POINT offForm{std::max(LONG{0}, client.left - kOffDistance),
                        std::max(LONG{0}, client.top - kOffDistance)};
    remote::MouseBatch().MoveTo(a.offForm ? offForm : OffControl(spin, client)).Send();
}

// Keys reach the field only while it has the focus: a person clicks into it first (a disabled
// field lost the focus and does not take it back by itself).
void FocusField(const ProgramUnderTest& program) {
    const auto& w = program.Window();
    if (remote::FocusOf(w.thread) == w.edit) return;
    if (!::IsWindowVisible(w.edit) || !::IsWindowEnabled(w.edit)) return;
    remote::MouseBatch().Click(remote::Center(remote::ScreenRect(w.edit))).Send();
    remote::WaitUntil([&] { return remote::FocusOf(w.thread) == w.edit; }, kFocusTimeout);
}

RECT ClientSize(HWND form) {
    RECT client{};
    ::GetClientRect(form, &client);
    return client;
}

// Moves the field (keeping its size) to a place where the spin control fits beside it.
void MoveField(const Action& a, const ProgramUnderTest& program, LONG spinWidth) {
    const auto& w = program.Window();
    const RECT field = remote::ClientRectIn(w.form, w.edit);
    const RECT client = ClientSize(w.form);
    const LONG width = field.right - field.left, height = field.bottom - field.top;
    const LONG left = Within(0, a.placeX, client.right - spinWidth - width + 1);
    const LONG top = Within(0, a.placeY, client.bottom - height + 1);
    remote::Place(w.edit, {left, top, left + width, top + height});
}

// Sizes the field, keeping its place where the new size and the spin control fit.
void SizeField(const Action& a, const ProgramUnderTest& program, LONG spinWidth) {
    const auto& w = program.Window();
    const RECT field = remote::ClientRectIn(w.form, w.edit);
    const RECT client = ClientSize(w.form);
    const LONG width = Within(kMinWidth, a.placeW, kMaxWidth - kMinWidth + 1);
    const LONG height = Within(kMinHeight, a.placeH, kMaxHeight - kMinHeight + 1);
    const LONG left = std::max(LONG{0}, std::min(field.left, client.right - spinWidth - width));
    const LONG top = std::max(LONG{0}, std::min(field.top, client.bottom - height));
    remote::Place(w.edit, {left, top, left + width, top + height});
}

} // namespace

void Perform(const Action& a, const ProgramUnderTest& program, LONG spinWidth) {
    const auto& w = program.Window();
    const RECT spin = remote::ScreenRect(w.spin);
    switch (a.kind) {
    case ActionKind::Click:
        remote::MouseBatch().Click(OnArrow(spin, a.up, a.x, a.y)).Send();
        break;
    case ActionKind::EdgeClick:
        remote::MouseBatch().Click(OnEdge(spin, a.x, a.y)).Send();
        break;
    case ActionKind::OtherClick:
        remote::MouseBatch().Click(OnArrow(spin, a.up, a.x, a.y), a.button).Send();
        break;
    case ActionKind::DoubleClick: {
        const POINT at = OnArrow(spin, a.up, a.x, a.y);
        remote::MouseBatch().Click(at).Click(at).Send();
        break;
    }
    case ActionKind::Hold:
        Hold(a, program, spin);
        break;
    case ActionKind::Hover:
        Hover(a, program, spin);
        break;
    case ActionKind::Key:
        FocusField(program);
        remote::Key(a.key, a.modifiers);
        break;
    case ActionKind::Type:
        FocusField(program);
        remote::Type(a.text);
        break;
    case ActionKind::FieldMove:
        MoveField(a, program, spinWidth);
        break;
    case ActionKind::FieldSize:
        SizeField(a, program, spinWidth);
        break;
    case ActionKind::FieldHide:
    case ActionKind::FieldShow:
        remote::Show(w.edit, a.kind == ActionKind::FieldShow);
        break;
    case ActionKind::FieldDisable:
    case ActionKind::FieldEnable:
        remote::Enable(w.edit, a.kind == ActionKind::FieldEnable);
        break;
    case ActionKind::FieldSetText:
        remote::SetText(w.edit, a.text);
        break;
    }
}

} // namespace monkey
