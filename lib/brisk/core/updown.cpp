// The spin control: a press, its repeat and its step, the tie to a field, the arrow keys, and its
// stored properties.
#include "brisk/updown.h"

#include "brisk/errors.h"
#include "brisk/platform.h"
#include "brisk/repeat_schedule.h"
#include "brisk/spin_field.h"
#include "brisk/text.h"
#include "stored_property.h"

#include <utility>

namespace brisk {

TUpDown::TUpDown(TComponent* owner) : TWinControl(owner) {
    SetBounds(0, 0, 17, 31);
    SetTabStop(false);
}

TUpDown::~TUpDown() {
    BeginDestruction();
    EndPress();
    Untie();
}

// ---- Settings -------------------------------------------------------------------------------

// A new limit pulls the position to itself, even past the other limit: the limit set last wins.
void TUpDown::SetMin(std::int16_t value) {
    if (value == min_) return;
    min_ = value;
    if (position_ < min_) ChangePosition(min_);
    Repaint();
    Announce(AccessibleEvent::DescriptionChanged);
}

void TUpDown::SetMax(std::int16_t value) {
    if (value == max_) return;
    max_ = value;
    if (position_ > max_) ChangePosition(max_);
    Repaint();
    Announce(AccessibleEvent::DescriptionChanged);
}

void TUpDown::SetPosition(std::int16_t value) {
    ChangePosition(LimitToRange(value, min_, max_));
}

void TUpDown::ChangePosition(std::int16_t value) {
    if (value == position_) return;
    position_ = value;
    WriteField();
    Announce(AccessibleEvent::ValueChanged);
}

void TUpDown::SetThousands(bool value) {
    if (value == thousands_) return;
    thousands_ = value;
    WriteField();
    Announce(AccessibleEvent::ValueChanged);
    Announce(AccessibleEvent::DescriptionChanged);
}

void TUpDown::SetOrientation(TUDOrientation value) {
    if (value == orientation_) return;
    orientation_ = value;
    Repaint();
    for (AccessibleChild part = 1; part <= AccessibleChildCount(); ++part)
        Announce(AccessibleEvent::LocationChanged, part);
}

void TUpDown::SetAlignButton(TUDAlignButton value) {
    if (value == alignButton_) return;
    alignButton_ = value;
    PlaceBesideField();
}

// ---- Stepping -------------------------------------------------------------------------------

void TUpDown::Step(TUDBtnType button) {
    if (associate_) ReadField();
    const std::int16_t next = NextValue(position_, button);
    // A forbidden change leaves the position alone; the button was still activated, so OnClick
    // fires as it does at a limit.
    if (ChangeAllowed(next, button)) ChangePosition(next); // already within the limits
    if (OnClick) OnClick(this, button);
}

std::int16_t TUpDown::NextValue(std::int16_t base, TUDBtnType button) const {
    // 64-bit arithmetic: a 16-bit base and a 32-bit increment cannot overflow it.
    const std::int64_t inc = increment_;
    const std::int64_t candidate = button == TUDBtnType::btNext ? base + inc : base - inc;
    if (candidate >= min_ && candidate <= max_) return static_cast<std::int16_t>(candidate);
    const std::int64_t span = std::int64_t{max_} - min_ + 1;
    if (wrap_ && span > 0) {
        // Past one end, come in again from the other. For an increment of 1 this is exactly
        // Min + (base + 1 - Max) - 1 going up and Max + (base - 1 - Min) + 1 going down; larger
        // increments keep wrapping until the value lies within the range.
        const std::int64_t offset = ((candidate - min_) % span + span) % span;
        return static_cast<std::int16_t>(min_ + offset);
    }
    // Past the end it went towards: up stops at Max, down at Min. With the limits crossed, the
    // candidate may lie beyond both, and the direction still decides.
    return button == TUDBtnType::btNext ? max_ : min_;
}

bool TUpDown::ChangeAllowed(std::int16_t newValue, TUDBtnType button) {
    bool allow = true;
    if (OnChanging) OnChanging(this, allow);
    if (allow && OnChangingEx) {
        const auto direction =
            button == TUDBtnType::btNext ? TUpDownDirection::updUp : TUpDownDirection::updDown;
        OnChangingEx(this, allow, newValue, direction);
    }
    return allow;
}

// ---- The tied field -------------------------------------------------------------------------

void TUpDown::SetAssociate(TWinControl* field) {
    if (field && Parent()) {
        for (TControl* sibling : Parent()->Controls()) {
            auto* other = dynamic_cast<TUpDown*>(sibling);
            if (other && other != this && other->associate_ == field)
                throw InvalidOperation(field->Name() + " is already associated with " +
                                       other->Name());
        }
    }
    Untie();
    if (!field || !Parent() || field->Parent() != Parent() || !field->CanBeSpinField()) return;
    associate_ = field;
    field->AddListener(*this);
    WriteField();
    PlaceBesideField();
}

void TUpDown::Untie() {
    if (!associate_) return;
    associate_->RemoveListener(*this);
    associate_ = nullptr;
}

void TUpDown::ReadField() {
    const auto value = ReadSpinFieldValue(associate_->Text(), ThousandSeparator(), min_, max_);
    if (value) SetPosition(*value);
}

void TUpDown::WriteField() {
    if (associate_) associate_->SetText(PositionText());
}

std::string TUpDown::PositionText() const {
    return NumberText(position_);
}

std::string TUpDown::NumberText(std::int64_t value) const {
    return FormatWithThousands(value, thousands_ ? ThousandSeparator() : std::string_view());
}

void TUpDown::PlaceBesideField() {
    if (!associate_) return;
    const TControl& f = *associate_;
    switch (alignButton_) {
    case TUDAlignButton::udRight:
        SetBounds(f.Left() + f.Width(), f.Top(), Width(), f.Height());
        break;
    case TUDAlignButton::udLeft:
        SetBounds(f.Left() - Width(), f.Top(), Width(), f.Height());
        break;
    case TUDAlignButton::udTop:
        SetBounds(f.Left(), f.Top() - Height(), f.Width(), Height());
        break;
    case TUDAlignButton::udBottom:
        SetBounds(f.Left(), f.Top() + f.Height(), f.Width(), Height());
        break;
    }
}

void TUpDown::ControlMoved(TControl&) {
    PlaceBesideField();
}
void TUpDown::ControlEnabledChanged(TControl& field) {
    SetEnabled(field.Enabled());
}
void TUpDown::ControlVisibleChanged(TControl& field) {
    SetVisible(field.Visible());
}
void TUpDown::ControlDestroying(TControl&) {
    associate_ = nullptr;
}

bool TUpDown::WantsKey(TControl& field, Key key, Modifiers modifiers) {
    if (&field != associate_ || !arrowKeys_ || !Enabled() || Any(modifiers)) return false;
    if (orientation_ == TUDOrientation::udVertical) return key == Key::Up || key == Key::Down;
    return key == Key::Left || key == Key::Right;
}

void TUpDown::TakeKey(TControl&, Key key) {
    Step(key == Key::Up || key == Key::Right ? TUDBtnType::btNext : TUDBtnType::btPrev);
}

// ---- Geometry -------------------------------------------------------------------------------

TRect TUpDown::ButtonRect(TUDBtnType button) const {
    const int w = Width();
    const int h = Height();
    const bool next = button == TUDBtnType::btNext;
    if (orientation_ == TUDOrientation::udVertical) {
        // Upper half increases; with an odd height the middle row belongs to neither button.
        const int half = h / 2;
        return next ? TRect{0, 0, w, half} : TRect{0, half + h % 2, w, half + h % 2 + half};
    }
    const int half = w / 2;
    return next ? TRect{half + w % 2, 0, half + w % 2 + half, h} : TRect{0, 0, half, h};
}

std::optional<TUDBtnType> TUpDown::ButtonAt(TPoint p) const {
    for (TUDBtnType b : {TUDBtnType::btNext, TUDBtnType::btPrev})
        if (ButtonRect(b).Contains(p)) return b;
    return std::nullopt;
}

// ---- The mouse ------------------------------------------------------------------------------
//
//  state  event                                    action                                 next
//  Idle   left press on a button                   save its screen rect, arm timer 300 ms Held
//  Idle   second press of a double click           same, step at once, re-arm 300 ms      Held*
//  Held   timer; pointer inside the saved rect     step, then re-arm with the shorter gap Held
//                                                  (to 100 ms) counted from the step's end
//  Held   timer; pointer outside                   nothing                                Held
//  Held   any mouse button released                end; step if over the pressed button   Idle
//                                                  (not after a double click: Held*)
//  Held   capture lost, cancel mode, disabled,     end                                    Idle
//         hidden, destroyed, window closed
//
// "End" is EndPress(), the one path that stops the timer.

std::optional<TUDBtnType> TUpDown::PressedButton() const {
    return press_ ? std::optional{press_->button} : std::nullopt;
}

void TUpDown::MouseDown(TMouseButton mouseButton, TPoint clientPoint, bool doubleClick) {
    if (mouseButton != TMouseButton::mbLeft || !Enabled() || !Visible()) return;
    const auto button = ButtonAt(clientPoint);
    if (!button) return;
    BeginPress(*button, !doubleClick);
    if (!doubleClick) return;
    Step(*button);
    RestartRepeatsAfterHandler(RepeatSchedule::GapAfter(0));
}

void TUpDown::MouseUp(TMouseButton, TPoint clientPoint) {
    if (!press_) return;
    const Press ended = *press_;
    EndPress();
    if (ended.stepOnRelease && ButtonAt(clientPoint) == ended.button) Step(ended.button);
}

void TUpDown::EndMode() {
    EndPress();
}
void TUpDown::ReactToEnabledChange() {
    if (!Enabled()) {
        EndPress();
        SetHot(std::nullopt);
    }
    Repaint();
}
void TUpDown::ReactToVisibleChange() {
    if (Visible()) return;
    EndPress();
    SetHot(std::nullopt);
}
// A control that moved or changed its size may have left the pointer, or put another button under
// it: which one is known again at the pointer's next move.
void TUpDown::ReactToBoundsChange() {
    SetHot(std::nullopt);
}
void TUpDown::ReactToWindowGone() {
    SetHot(std::nullopt);
}

// ---- The pointer over the buttons -----------------------------------------------------------
//
// Which button is hot is only how it looks and what assistive technology reads: it steps nothing
// and arms no timer. A disabled or hidden control has no hot button.

void TUpDown::MouseMove(TPoint clientPoint) {
    SetHot(Enabled() && Visible() ? ButtonAt(clientPoint) : std::nullopt);
}

void TUpDown::MouseLeave() {
    SetHot(std::nullopt);
}

void TUpDown::SetHot(std::optional<TUDBtnType> button) {
    if (button == hot_) return;
    const auto previous = std::exchange(hot_, button);
    Repaint();
    if (previous) Announce(AccessibleEvent::StateChanged, AccessibleChildOf(*previous));
    if (hot_) Announce(AccessibleEvent::StateChanged, AccessibleChildOf(*hot_));
}

void TUpDown::BeginPress(TUDBtnType button, bool stepOnRelease) {
    EndPress();
    press_ = Press{button, ButtonRect(button).Offset(ClientToScreen({0, 0})), stepOnRelease, 0};
    if (Peer()) Peer()->CaptureMouse();
    RepeatTimer().Start(RepeatSchedule::GapAfter(0));
    Repaint();
    Announce(AccessibleEvent::StateChanged, AccessibleChildOf(button));
}

void TUpDown::EndPress() {
    if (!press_) return;
    const TUDBtnType button = press_->button;
    press_.reset();
    if (repeatTimer_) repeatTimer_->Stop();
    // The press is over before the mouse goes back: news that it went is no news then.
    if (Peer()) Peer()->ReleaseMouse();
    Repaint();
    Announce(AccessibleEvent::StateChanged, AccessibleChildOf(button));
}

void TUpDown::RepeatTick() {
    if (!press_) return;
    // A pointer the system cannot place (the input desktop is switched) counts as outside.
    const std::optional<TPoint> pointer = Services().CursorPos();
    if (!pointer || !press_->screenRect.Contains(*pointer)) return;
    const auto nextGap = RepeatSchedule::GapAfter(++press_->steppingRepeats);
    Step(press_->button);
    RestartRepeatsAfterHandler(nextGap);
}

// The next repeat counts from the end of the step's handler, however long it took: a slow handler
// is followed by one full gap, never by a burst of the repeats that fell due while it ran. The
// handler may have ended the press.
void TUpDown::RestartRepeatsAfterHandler(std::chrono::milliseconds gap) {
    if (press_) RepeatTimer().Start(gap);
}

Timer& TUpDown::RepeatTimer() {
    if (!repeatTimer_) repeatTimer_ = std::make_unique<Timer>([this] { RepeatTick(); });
    return *repeatTimer_;
}

void TUpDown::Repaint() {
    if (Peer()) Peer()->Invalidate();
}

// ---- Stored properties ----------------------------------------------------------------------

namespace {
using namespace stored;
using U = TUpDown;
constexpr PropertyInfo UpDownProperties[] = {
    Property<U>("Min", [](U& u, V v, C) { u.SetMin(ValueAsInt16(v)); }),
    Property<U>("Max", [](U& u, V v, C) { u.SetMax(ValueAsInt16(v)); }),
    Property<U>("Position", [](U& u, V v, C) { u.SetPosition(ValueAsInt16(v)); }),
    Property<U>("Increment", [](U& u, V v, C) { u.SetIncrement(ValueAsInt32(v)); }),
    Property<U>("Wrap", [](U& u, V v, C) { u.SetWrap(ValueAsBool(v)); }),
    Property<U>("ArrowKeys", [](U& u, V v, C) { u.SetArrowKeys(ValueAsBool(v)); }),
    Property<U>("Thousands", [](U& u, V v, C) { u.SetThousands(ValueAsBool(v)); }),
    Property<U>("Orientation",
                [](U& u, V v, C) {
                    u.SetOrientation(EnumValue<TUDOrientation>(
                        v, {{"udHorizontal", TUDOrientation::udHorizontal},
                            {"udVertical", TUDOrientation::udVertical}}));
                }),
    Property<U>("AlignButton",
                [](U& u, V v, C) {
                    u.SetAlignButton(
                        EnumValue<TUDAlignButton>(v, {{"udLeft", TUDAlignButton::udLeft},
                                                      {"udRight", TUDAlignButton::udRight},
                                                      {"udTop", TUDAlignButton::udTop},
                                                      {"udBottom", TUDAlignButton::udBottom}}));
                }),
    Property<U>("Associate",
                [](U& u, V v, C ctx) {
                    // The field may come later in the definition: tie once every component
                    // exists.
                    const std::string name = ValueAsIdentifier(v);
                    ctx.afterCreation.push_back([&u, name, &form = ctx.form] {
                        auto* field = form.FindComponentOf<TWinControl>(name);
                        if (!field) throw BadValue{"no control named '" + name + "' to tie to"};
                        u.SetAssociate(field);
                    });
                }),
    Property<U>("OnClick",
                [](U& u, V v, C ctx) { u.OnClick = HandlerValue<TUDClickEvent>(v, ctx); }),
    Property<U>("OnChanging",
                [](U& u, V v, C ctx) { u.OnChanging = HandlerValue<TUDChangingEvent>(v, ctx); }),
    Property<U>(
        "OnChangingEx",
        [](U& u, V v, C ctx) { u.OnChangingEx = HandlerValue<TUDChangingEventEx>(v, ctx); }),
};
} // namespace

constexpr ClassInfo TUpDown::StoredClass{.name = "TUpDown",
                                         .parent = &TWinControl::StoredClass,
                                         .create = &Make<TUpDown>,
                                         .properties = UpDownProperties,
                                         .showsText = false};
namespace {
const ClassRegistration Registration{TUpDown::StoredClass};
} // namespace

} // namespace brisk
