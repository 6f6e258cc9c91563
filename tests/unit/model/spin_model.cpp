// The model of the counter window's rules, each input's effect written from the rules alone.
#include "spin_model.h"

#include "field_reading.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace spin_model {

namespace {

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so "десяток" is 7 although it
// takes 14 bytes.
int CodePoints(const std::string& utf8) {
    return static_cast<int>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

bool Near(Point a, Point b) {
    return std::abs(a.x - b.x) <= DoubleClickDistance && std::abs(a.y - b.y) <= DoubleClickDistance;
}

} // namespace

std::string FirstCharacters(const std::string& utf8, int n) {
    if (n <= 0) return utf8;
    int seen = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        // Only a byte that starts a character is counted, and the cut falls at the start of
        // character n + 1, so no character is split. With n = 2, "añb" is cut at byte 3, before
        // the b.
        if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80 && seen++ == n)
            return utf8.substr(0, i);
    }
    return utf8;
}

// ---- Reading and writing the field -----------------------------------------------------------

std::string SpinModel::NumberText(int value) const {
    const std::string digits = std::to_string(std::abs(value));
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A separator goes in wherever a multiple of three digits is left: 1234567 gets one before
        // the 2 and one before the 5.
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += separator;
        grouped += digits[i];
    }
    return value < 0 ? "-" + grouped : grouped;
}

std::optional<int> SpinModel::ReadField(const std::string& fieldText) const {
    return ReadTiedField(fieldText, separator, min, max);
}

// Stricter than ReadField: a sign is accepted, but blanks and separators are not. A position of
// 1000 shown as "1,000" therefore gives nullopt here.
std::optional<std::int32_t> SpinModel::WholeNumber(const std::string& fieldText) {
    std::size_t i = 0;
    const bool negative = !fieldText.empty() && fieldText[0] == '-';
    if (!fieldText.empty() && (fieldText[0] == '-' || fieldText[0] == '+')) i = 1;
    if (i == fieldText.size()) return std::nullopt;
    long long magnitude = 0;
    for (; i < fieldText.size(); ++i) {
        const char c = fieldText[i];
        if (c < '0' || c > '9') return std::nullopt;
        magnitude = magnitude * 10 + (c - '0');
        // Stopping here keeps the next multiplication from overflowing. 2147483648 itself passes,
        // since with a minus sign it is the smallest 32-bit value; without one it is refused after
        // the loop.
        if (magnitude > 2147483648LL) return std::nullopt;
    }
    if (!negative && magnitude > 2147483647LL) return std::nullopt;
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

// The text ends at its first NUL, and each ill-formed sequence becomes one U+FFFD.
std::string SpinModel::Holdable(const std::string& given) {
    const std::string text = given.substr(0, given.find('\0'));
    const auto byte = [&](std::size_t i) {
        return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u;
    };
    const auto continuation = [&](std::size_t i) { return (byte(i) & 0xC0) == 0x80; };
    std::string held;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned lead = byte(i);
        const std::size_t length = lead < 0x80                    ? 1
                                   : lead >= 0xC2 && lead <= 0xDF ? 2
                                   : lead >= 0xE0 && lead <= 0xEF ? 3
                                   : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                                  : 0;
        // Counts the lead byte and the continuation bytes really there, and all of them are
        // skipped together. E2 82 at the end of the text has 2 of its 3 bytes and gives one
        // U+FFFD; a stray 80 has length 0 and is replaced alone.
        std::size_t whole = 1;
        while (whole < length && continuation(i + whole))
            ++whole;
        // Ill-formed too: a surrogate (ED A0..BF), too few bits for the length (E0 80..9F,
        // F0 80..8F) and beyond U+10FFFF (F4 90..BF).
        const bool wellFormed =
            length != 0 && whole == length && !(lead == 0xED && byte(i + 1) >= 0xA0) &&
            !(lead == 0xE0 && byte(i + 1) < 0xA0) && !(lead == 0xF0 && byte(i + 1) < 0x90) &&
            !(lead == 0xF4 && byte(i + 1) >= 0x90);
        held += wellFormed ? text.substr(i, length) : std::string("\xEF\xBF\xBD");
        i += whole;
    }
    return held;
}

Rect SpinModel::WithinCoreLimits(Rect b) {
    const int l = CoreCoordinateLimit;
    return {std::clamp(b.left, -l, l), std::clamp(b.top, -l, l), std::clamp(b.width, 0, l),
            std::clamp(b.height, 0, l)};
}

Rect SpinModel::SystemAdjusted(Rect b, bool isForm) const {
    const int l = system.coordinateLimit;
    Rect r{std::clamp(b.left, -l - 1, l), std::clamp(b.top, -l - 1, l), std::clamp(b.width, 0, l),
           std::clamp(b.height, 0, l)};
    if (isForm) {
        // The minimum track size holds, also over a maximum below it.
        r.width = std::max(std::min(r.width, system.maxFormSize.x), system.minFormSize.x);
        r.height = std::max(std::min(r.height, system.maxFormSize.y), system.minFormSize.y);
    }
    return r;
}

void SpinModel::TextToWindow(std::string& held, std::string given) {
    // The whole text is in place while the outside change runs, and the assignment at the end has
    // the last word: if held is the field's text, what was typed meanwhile is overwritten, but if
    // it is the caption, the typed text stays in the field.
    held = given;
    // The outside change reaches the core before the window reports what it took of the text.
    OutsideChangeArrives(duringNextText);
    held = FirstCharacters(given, system.textCapacity);
}

void SpinModel::OutsideChangeArrives(std::optional<OutsideChange>& armed) {
    // Disarmed before it is applied, because Type and MoveField can lead back here. A change that
    // arrives after the field is destroyed is used up without effect.
    const auto change = std::exchange(armed, std::nullopt);
    if (!change || !fieldAlive) return;
    if (change->kind == OutsideChange::Kind::Type)
        Type(change->text);
    else
        MoveField(change->bounds);
}

// ---- Settings and the step ---------------------------------------------------------------

void SpinModel::ChangePosition(int value) {
    // An unchanged position leaves the text alone, so "007" stays as typed at position 7 until
    // something else, such as Tie, rewrites it.
    if (value == position) return;
    position = value;
    if (tied && text != NumberText(position)) TextToWindow(text, NumberText(position));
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
    // The remainder is negative for a candidate below min, hence the added span. From 0 to 10 the
    // span is 11: 12 wraps to 1, and -2 to (-2 + 11) % 11 = 9. A span of 0 or less, with min above
    // max, must not reach the division.
    if (wrap && span > 0) return static_cast<int>(min + ((candidate - min) % span + span) % span);
    // Past the end it goes towards: up stops at Max, down at Min.
    return arrow == Arrow::Next ? max : min;
}

void SpinModel::Step(Arrow arrow) {
    if (tied) {
        // Typing alone does not change the position; it is taken over here. With position 3,
        // increment 1 and "7" typed, the step goes to 7 and then to 8. OnClick runs even when the
        // position ends up where it was.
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
        // Converts what the window kept, not the position: 25 in a window that holds one character
        // reads as 2.
        const auto number = WholeNumber(text);
        if (!number) {
            // The handler's conversion fails; the report ends any press.
            ++errorReports;
            EndPress();
            // Leaves before the added action, so that does not happen on a click whose conversion
            // fails.
            return;
        }
        k = *number;
        std::string decade;
        if (k >= 0 && k <= 10)
            decade = "Перший десяток";
        else if (k > 10 && k <= 20)
            decade = "Другий десяток";
        else if (k > 20 && k <= 30)
            decade = "Третій десяток";
        // Below 0 and above 30 there is no decade, and the caption keeps its last text.
        if (!decade.empty() && decade != caption) TextToWindow(caption, decade);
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
        // Only noted here, since the callers of Step still use the press after the handler;
        // EndEvent does the freeing.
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
    if (text != NumberText(position)) TextToWindow(text, NumberText(position));
    PlaceBesideField();
}

void SpinModel::PlaceBesideField() {
    // Asked for the place it holds, the core tells the window nothing.
    const Rect asked =
        WithinCoreLimits({field.left + field.width, field.top, spin.width, field.height});
    if (asked == spin) return;
    // Moved, the control no longer knows which arrow the pointer is over until it next moves.
    hot.reset();
    spin = SystemAdjusted(asked, false);
    OutsideChangeArrives(duringNextSpinMove);
}

void SpinModel::SetSpinVisible(bool visible) {
    if (visible == spinVisible) return;
    spinVisible = visible;
    if (visible) return;
    EndPress();
    hot.reset();
}

void SpinModel::SetSpinEnabled(bool enabled) {
    if (enabled == spinEnabled) return;
    spinEnabled = enabled;
    if (enabled) return;
    EndPress();
    hot.reset();
}

void SpinModel::Type(const std::string& newText) {
    const std::string held = Holdable(newText);
    // What the window shows but the core cannot hold is replaced there by what the core holds.
    if (held != newText)
        TextToWindow(text, held);
    else
        text = held;
}

void SpinModel::SetFieldTextByCore(const std::string& newText) {
    const std::string held = Holdable(newText);
    if (held != text) TextToWindow(text, held);
}

void SpinModel::MoveField(Rect bounds) {
    // The window takes what the system allows; the core holds that within its own limits (and
    // tells the window when that differs).
    const Rect held = WithinCoreLimits(SystemAdjusted(bounds, false));
    if (held == field) return;
    field = held;
    if (tied) PlaceBesideField();
}

void SpinModel::MoveFieldByCore(Rect bounds) {
    const Rect asked = WithinCoreLimits(bounds);
    // Compared before the system adjusts it, so a request the system cut short is made again when
    // repeated.
    if (asked == field) return;
    field = SystemAdjusted(asked, false);
    if (tied) PlaceBesideField();
}

// ---- The form -------------------------------------------------------------------------------

void SpinModel::PlaceFormByCore(Rect bounds) {
    const Rect asked = WithinCoreLimits(bounds);
    // Compared with what the core believes (form), which can differ from where the window is
    // (formWindow) while it is minimised.
    if (asked == form) return;
    form = asked;
    if (formShow != FormShow::Normal) {
        // Only where it comes back to: the window stays where it is. A maximised window reports
        // the place it keeps; a minimised one reports nothing.
        formNormal = asked;
        if (formShow == FormShow::Maximised) form = formWindow;
        return;
    }
    // The window reports the size it kept, also when the system refused the change outright.
    formWindow = SystemAdjusted(asked, true);
    formNormal = formWindow;
    form = formWindow;
}

void SpinModel::PlaceFormFromOutside(Rect bounds) {
    formWindow = SystemAdjusted(bounds, true);
    formNormal = formWindow;
    form = formWindow;
}

void SpinModel::ShowForm(FormShow show) {
    if (formShow == FormShow::Normal) formNormal = formWindow;
    // Minimised from maximised, a restore maximises it again (and a second one restores it).
    if (show == FormShow::Minimised && formShow != FormShow::Minimised)
        restoresMaximised = formShow == FormShow::Maximised;
    if (show == FormShow::Normal && formShow == FormShow::Minimised &&
        std::exchange(restoresMaximised, false))
        show = FormShow::Maximised;
    formShow = show;
    switch (show) {
    case FormShow::Minimised:
        // No report: the core keeps the place the form comes back to.
        formWindow = system.minimised;
        break;
    case FormShow::Maximised:
        formWindow = system.maximised;
        form = formWindow;
        break;
    case FormShow::Normal:
        formWindow = SystemAdjusted(formNormal, true);
        form = formWindow;
        break;
    }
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

void SpinModel::EnableForm(bool enabled) {
    if (enabled == formEnabled) return;
    // The window is told to cancel its mode as it is disabled.
    if (!enabled) EndPress();
    formEnabled = enabled;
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
    const Point origin = ClientOrigin();
    if (closed || formShow == FormShow::Minimised || !formEnabled ||
        !Rect{0, 0, ClientSize().x, ClientSize().y}.Moved(origin).Contains(screen))
        return Target::None;
    // Later controls lie on top: the caption, then the field, then the spin control.
    if (CaptionBounds().Moved(origin).Contains(screen)) return Target::Caption;
    if (fieldAlive && fieldVisible && field.Moved(origin).Contains(screen)) return Target::Field;
    if (spinAlive && spinVisible && SpinOnScreen().Contains(screen)) return Target::SpinControl;
    return Target::Form;
}

// ---- The mouse ------------------------------------------------------------------------------

// The window the pointer was over hears that it left once the pointer is over it no more; then the
// window holding the mouse, else the one under the pointer, hears of the move. Over the spin
// control, enabled and shown, the arrow under the pointer is hot.
void SpinModel::MovePointer(Point screen) {
    pointer = screen;
    const Target under = TargetAt(screen);
    if (pointerOver != Target::None && pointerOver != under) {
        if (pointerOver == Target::SpinControl) hot.reset();
        pointerOver = Target::None;
    }
    const Target target = capture != Target::None ? capture : under;
    if (target == Target::None) return;
    if (target == under) pointerOver = target;
    if (target == Target::SpinControl)
        hot = spinEnabled && spinVisible ? ButtonAt(pointer) : std::nullopt;
}

long long SpinModel::Gap(int steppingRepeats) {
    // Repeats speed up from 300 ms to 200 after 4 steps and 100 after 8, and stay there.
    return std::max(100LL, 300LL - 25LL * steppingRepeats);
}

void SpinModel::BeginPress(Arrow arrow, bool stepOnRelease) {
    // The arrow's place on the screen is fixed for the whole press. Repeats are tested against it,
    // while Release asks ButtonAt, which follows the control if it has moved.
    const Rect r = ButtonRect(arrow).Moved({SpinOnScreen().left, SpinOnScreen().top});
    press = HeldButton{arrow, r, stepOnRelease, 0, now + Gap(0)};
}

void SpinModel::Press(MouseButton button) {
    buttonsDown.insert(button);
    const Target target = capture != Target::None ? capture : TargetAt(pointer);
    if (target == Target::None) return;
    bool isDouble = false;
    if (button == MouseButton::Left) {
        // A double click cannot begin another, so a third quick click counts as single. Time spent
        // in a busy handler since the first press counts too.
        isDouble = lastPress && !lastPress->wasDouble && lastPress->target == target &&
                   now - lastPress->time <= DoubleClickMs && Near(pointer, lastPress->point);
        lastPress = LastPress{now, pointer, target, isDouble};
    }
    // Nothing takes the mouse but a press on an arrow, for as long as the press lasts.
    if (target == Target::SpinControl && button == MouseButton::Left && spinEnabled &&
        spinVisible) {
        if (const auto arrow = ButtonAt(pointer)) {
            capture = Target::SpinControl;
            // The second press of a double click steps at once and not on release. Capture and
            // press are set first so that a failing handler can end both.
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
        // The press is over before the handler runs, hence the copy. Any button's release ends it,
        // and a single press steps here even if repeats have already stepped.
        const auto ended = *press;
        press.reset();
        if (ended.stepOnRelease && ButtonAt(pointer) == ended.arrow) Step(ended.arrow);
    }
    EndEvent();
}

void SpinModel::EndPress() {
    // A press ends by giving the mouse back.
    if (std::exchange(press, std::nullopt) && capture == Target::SpinControl)
        capture = Target::None;
}

void SpinModel::LoseCapture() {
    // Losing the mouse drops the press without a step.
    if (std::exchange(capture, Target::None) == Target::SpinControl) press.reset();
}

void SpinModel::Advance(long long ms) {
    const long long end = now + ms;
    while (press && press->due <= end) {
        // A timer that fell due while the program was busy comes once, as soon as it can.
        now = std::max(now, press->due);
        const long long firedAt = now;
        if (press->screenRect.Contains(pointer)) {
            // Without a busy handler, an arrow held from time 0 steps at 300, 575 and 825. While
            // the pointer is outside, the timer runs on with the same gap and the count stands
            // still.
            const int n = ++press->steppingRepeats;
            Step(press->arrow);
            // The next repeat counts from the end of the handler, however long it took.
            if (press) press->due = now + Gap(n);
        } else {
            press->due = firedAt + Gap(press->steppingRepeats);
        }
        EndEvent();
    }
    // A busy handler may have carried the clock past end, and it must not go back.
    now = std::max(now, end);
}

// ---- Keys and the window ------------------------------------------------------------------

void SpinModel::KeyDown(ArrowKey key, bool modifiers) {
    // A disabled form takes no keys: its field lost the focus as the form was disabled.
    if (tied && formEnabled && !modifiers && (key == ArrowKey::Up || key == ArrowKey::Down))
        Step(key == ArrowKey::Up ? Arrow::Next : Arrow::Prev);
    EndEvent();
}

void SpinModel::Close() {
    closed = true;
    EndPress();
}

// Runs once the handler has returned. Dropping the press also ends the loop in Advance.
void SpinModel::EndEvent() {
    if (!std::exchange(freeSenderPending_, false)) return;
    spinAlive = false;
    tied = false;
    press.reset();
    ForgetTarget(Target::SpinControl);
}

void SpinModel::ForgetTarget(Target gone) {
    if (capture == gone) capture = Target::None;
    if (pointerOver == gone) pointerOver = Target::None;
    if (lastPress && lastPress->target == gone) lastPress.reset();
}

} // namespace spin_model
