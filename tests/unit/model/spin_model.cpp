#include "spin_model.h"

#include <algorithm>
#include <cstdlib>

namespace spin_model {

namespace {

int CodePoints(const std::string& utf8) {
    return static_cast<int>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

bool Near(Point a, Point b) {
    return std::abs(a.x - b.x) <= DoubleClickDistance && std::abs(a.y - b.y) <= DoubleClickDistance;
}

} // namespace

// ---- Reading and writing the field -----------------------------------------------------------

std::string SpinModel::NumberText(int value) const {
    const std::string digits = std::to_string(std::abs(value));
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += separator;
        grouped += digits[i];
    }
    return value < 0 ? "-" + grouped : grouped;
}

std::optional<int> SpinModel::ReadField(const std::string& fieldText) const {
    std::string t = fieldText;
    auto blank = [](char c) { return static_cast<unsigned char>(c) < 33; };
    while (!t.empty() && blank(t.front()))
        t.erase(t.begin());
    while (!t.empty() && blank(t.back()))
        t.pop_back();
    if (t.empty()) return std::nullopt;
    std::string digits;
    while (!t.empty()) {
        if (!separator.empty() && t.ends_with(separator)) {
            t.resize(t.size() - separator.size());
        } else if (t.back() >= '0' && t.back() <= '9') {
            digits.insert(digits.begin(), t.back());
            t.pop_back();
        } else {
            return std::nullopt;
        }
    }
    if (digits.empty()) return std::nullopt;
    // Any number beyond every 16-bit limit is as good as the largest.
    long long value = 0;
    for (char d : digits)
        value = std::min(10'000'000LL, value * 10 + (d - '0'));
    value = std::min<long long>(value, max);
    value = std::max<long long>(value, min);
    return static_cast<int>(value);
}

// ---- Settings and the step ---------------------------------------------------------------

void SpinModel::ChangePosition(int value) {
    if (value == position) return;
    position = value;
    if (tied) text = NumberText(position);
}

void SpinModel::SetPosition(int value) {
    value = std::min(value, max);
    value = std::max(value, min);
    ChangePosition(value);
}

void SpinModel::SetMin(int value) {
    if (value == min) return;
    min = value;
    if (position < min) ChangePosition(min);
}

void SpinModel::SetMax(int value) {
    if (value == max) return;
    max = value;
    if (position > max) ChangePosition(max);
}

int SpinModel::NextValue(int base, Arrow arrow) const {
    const long long candidate =
        arrow == Arrow::Next ? 1LL * base + increment : 1LL * base - increment;
    if (candidate >= min && candidate <= max) return static_cast<int>(candidate);
    const long long span = 1LL * max - min + 1;
    if (wrap && span > 0) return static_cast<int>(min + ((candidate - min) % span + span) % span);
    // Past the end it goes towards: up stops at Max, down at Min.
    return arrow == Arrow::Next ? max : min;
}

void SpinModel::Step(Arrow arrow) {
    if (tied) {
        if (const auto read = ReadField(text)) SetPosition(*read);
    }
    ChangePosition(NextValue(position, arrow));
    OnClick();
}

// The program's handler (tie, read, name the decade), then what the test added to it.
void SpinModel::OnClick() {
    ++clicks;
    if (fieldAlive) {
        Tie();
        if (text.find(separator) != std::string::npos) {
            // The handler's conversion fails; the report ends any press.
            ++errorReports;
            press.reset();
            return;
        }
        k = position;
        if (k >= 0 && k <= 10)
            caption = "Перший десяток";
        else if (k > 10 && k <= 20)
            caption = "Другий десяток";
        else if (k > 20 && k <= 30)
            caption = "Третій десяток";
    }
    using K = HandlerExtra::Kind;
    switch (extra.kind) {
    case K::None:
        break;
    case K::SetMin:
        SetMin(extra.value);
        break;
    case K::SetMax:
        SetMax(extra.value);
        break;
    case K::SetPosition:
        SetPosition(extra.value);
        break;
    case K::SetIncrement:
        increment = extra.value;
        break;
    case K::SetWrap:
        wrap = extra.value != 0;
        break;
    case K::FreeSender:
        freeSenderPending_ = true;
        break;
    case K::Busy:
        now += extra.value;
        break;
    }
}

// ---- The tie ------------------------------------------------------------------------------

void SpinModel::Tie() {
    tied = true;
    text = NumberText(position);
    PlaceBesideField();
}

void SpinModel::PlaceBesideField() {
    spin = {field.left + field.width, field.top, spin.width, field.height};
}

void SpinModel::SetSpinVisible(bool visible) {
    if (visible == spinVisible) return;
    spinVisible = visible;
    if (!visible) press.reset();
}

void SpinModel::SetSpinEnabled(bool enabled) {
    if (enabled == spinEnabled) return;
    spinEnabled = enabled;
    if (!enabled) press.reset();
}

void SpinModel::Type(const std::string& newText) {
    text = newText;
}

void SpinModel::MoveField(Rect bounds) {
    field = bounds;
    if (tied) PlaceBesideField();
}

void SpinModel::ShowField(bool visible) {
    if (visible == fieldVisible) return;
    fieldVisible = visible;
    if (tied) SetSpinVisible(visible);
}

void SpinModel::EnableField(bool enabled) {
    if (enabled == fieldEnabled) return;
    fieldEnabled = enabled;
    if (tied) SetSpinEnabled(enabled);
}

void SpinModel::DestroyField() {
    fieldAlive = false;
    tied = false;
    ForgetTarget(Target::Field);
}

// ---- Geometry -----------------------------------------------------------------------------

Rect SpinModel::ButtonRect(Arrow arrow) const {
    const int half = spin.height / 2;
    if (arrow == Arrow::Next) return {0, 0, spin.width, half};
    return {0, half + spin.height % 2, spin.width, half};
}

std::optional<Arrow> SpinModel::ButtonAt(Point screen) const {
    const Rect onScreen = SpinOnScreen();
    const Point p{screen.x - onScreen.left, screen.y - onScreen.top};
    for (Arrow a : {Arrow::Next, Arrow::Prev})
        if (ButtonRect(a).Contains(p)) return a;
    return std::nullopt;
}

Rect SpinModel::CaptionBounds() const {
    return {captionPlace.x, captionPlace.y, charWidth * CodePoints(caption), lineHeight};
}

Target SpinModel::TargetAt(Point screen) const {
    if (closed || !Rect{0, 0, clientSize.x, clientSize.y}.Moved(clientOrigin).Contains(screen))
        return Target::None;
    // Later controls lie on top: the caption, then the field, then the spin control.
    if (CaptionBounds().Moved(clientOrigin).Contains(screen)) return Target::Caption;
    if (fieldAlive && fieldVisible && field.Moved(clientOrigin).Contains(screen))
        return Target::Field;
    if (spinAlive && spinVisible && SpinOnScreen().Contains(screen)) return Target::SpinControl;
    return Target::Form;
}

// ---- The mouse ------------------------------------------------------------------------------

long long SpinModel::Gap(int steppingRepeats) {
    return std::max(100LL, 300LL - 25LL * steppingRepeats);
}

void SpinModel::BeginPress(Arrow arrow, bool stepOnRelease) {
    const Rect r = ButtonRect(arrow).Moved({SpinOnScreen().left, SpinOnScreen().top});
    press = HeldButton{arrow, r, stepOnRelease, 0, now + Gap(0)};
}

void SpinModel::Press(MouseButton button) {
    buttonsDown.insert(button);
    const Target target = capture != Target::None ? capture : TargetAt(pointer);
    if (target == Target::None) return;
    bool isDouble = false;
    if (button == MouseButton::Left) {
        isDouble = lastPress && !lastPress->wasDouble && lastPress->target == target &&
                   now - lastPress->time <= DoubleClickMs && Near(pointer, lastPress->point);
        lastPress = LastPress{now, pointer, target, isDouble};
    }
    // Nothing takes the mouse but a press on an arrow, for as long as the press lasts.
    if (target == Target::SpinControl && button == MouseButton::Left && spinEnabled &&
        spinVisible) {
        if (const auto arrow = ButtonAt(pointer)) {
            capture = Target::SpinControl;
            BeginPress(*arrow, !isDouble);
            if (isDouble) {
                Step(*arrow);
                // The repeats count from the end of the step's handler.
                if (press) press->due = now + Gap(0);
            }
        }
    }
    EndEvent();
}

void SpinModel::Release(MouseButton button) {
    buttonsDown.erase(button);
    const Target target = capture != Target::None ? capture : TargetAt(pointer);
    if (target == Target::None) return;
    if (target == Target::SpinControl && press) {
        capture = Target::None;
        const auto ended = *press;
        press.reset();
        if (ended.stepOnRelease && ButtonAt(pointer) == ended.arrow) Step(ended.arrow);
    }
    EndEvent();
}

void SpinModel::LoseCapture() {
    if (std::exchange(capture, Target::None) == Target::SpinControl) press.reset();
}

void SpinModel::Advance(long long ms) {
    const long long end = now + ms;
    while (press && press->due <= end) {
        // A timer that fell due while the program was busy comes once, as soon as it can.
        now = std::max(now, press->due);
        const long long firedAt = now;
        if (press->screenRect.Contains(pointer)) {
            const int n = ++press->steppingRepeats;
            Step(press->arrow);
            // The next repeat counts from the end of the handler, however long it took.
            if (press) press->due = now + Gap(n);
        } else {
            press->due = firedAt + Gap(press->steppingRepeats);
        }
        EndEvent();
    }
    now = std::max(now, end);
}

// ---- Keys and the window ------------------------------------------------------------------

void SpinModel::KeyDown(ArrowKey key, bool modifiers) {
    if (tied && !modifiers && (key == ArrowKey::Up || key == ArrowKey::Down))
        Step(key == ArrowKey::Up ? Arrow::Next : Arrow::Prev);
    EndEvent();
}

void SpinModel::Close() {
    closed = true;
    press.reset();
}

void SpinModel::EndEvent() {
    if (!std::exchange(freeSenderPending_, false)) return;
    spinAlive = false;
    tied = false;
    press.reset();
    ForgetTarget(Target::SpinControl);
}

void SpinModel::ForgetTarget(Target gone) {
    if (capture == gone) capture = Target::None;
    if (lastPress && lastPress->target == gone) lastPress.reset();
}

} // namespace spin_model
