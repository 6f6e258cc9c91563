// The program's rules checked against what was seen after each action.
#include "rules.h"

#include "remote/text_encoding.h"

#include <cwctype>

namespace monkey {
namespace {

// Keeps a small model of what the program should show and compares observations with it. Check
// first works out the expected field from the state that earlier actions left, then updates
// fieldIsOurs_ and tied_, and only then applies the rules that depend on them. CheckTie runs last
// and carries the expected spin-control state on to the next action. Actions must therefore be
// checked in the order they were performed, with one Rules object for one run of the program.
constexpr long kMin = 0, kMax = 30;

// The field's text as a whole number of at most a few digits; nothing if it is anything else.
std::optional<long> Number(const std::wstring& text) {
    // The limit keeps the sum far inside a long: the largest value is 999999. A minus sign counts
    // as one of the six characters.
    if (text.empty() || text.size() > 6) return std::nullopt;
    long value = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The sign is skipped only when more text follows, so "-5" gives -5, while "-" alone fails
        // the digit test below.
        if (i == 0 && text[i] == L'-' && text.size() > 1) continue;
        if (!std::iswdigit(text[i])) return std::nullopt;
        value = value * 10 + (text[i] - L'0');
    }
    return text[0] == L'-' ? -value : value;
}

// A group ends on its round number: 10 is still in the first and 11 opens the second. Numbers
// outside 0 to 30 fall into the first or last group; Check reports the range separately.
std::wstring DecadeOf(long k) {
    if (k <= 10) return remote::Widen("Перший десяток");
    if (k <= 20) return remote::Widen("Другий десяток");
    return remote::Widen("Третій десяток");
}

long Clamped(long value) {
    return value < kMin ? kMin : value > kMax ? kMax : value;
}

std::string Quoted(const std::wstring& text) {
    return "\"" + remote::Narrow(text) + "\"";
}

// Gives the position and then the size: left 10, top 20, right 110, bottom 44 reads "(10,20
// 100x24)".
std::string Describe(const RECT& r) {
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + " " +
           std::to_string(r.right - r.left) + "x" + std::to_string(r.bottom - r.top) + ")";
}

std::string Describe(const ControlState& s) {
    return Describe(s.place) + (s.visible ? " shown" : " hidden") +
           (s.enabled ? " enabled" : " disabled");
}

} // namespace

// The observation must come from before the first action, because its spin control becomes the "as
// stored" state that later checks compare with.
Rules::Rules(const Observation& initial)
    : storedSpin_(initial.spinState),
      spinWidth_(initial.spinState.place.right - initial.spinState.place.left),
      spinEnabled_(initial.spinState.enabled), spinVisible_(initial.spinState.visible) {}

std::optional<std::wstring> Rules::ExpectedField(const Action& a, const Observation& before) const {
    const auto& spin = before.spinState;
    const auto from = Number(before.field);
    // Nothing is predicted before the first step or while the field holds typed or set text, even
    // if that text is a number.
    if (!tied_ || !fieldIsOurs_ || !from || !spin.visible || !spin.enabled) return std::nullopt;
    const long way = a.up ? 1 : -1;
    switch (a.kind) {
    case ActionKind::Click:
        return std::to_wstring(Clamped(*from + way));
    case ActionKind::DoubleClick:
        // Clamping once after both steps gives the same result as clamping after each: from 29
        // upwards, 31 becomes 30.
        return std::to_wstring(Clamped(*from + 2 * way));
    case ActionKind::Key:
        if (!a.modifiers.empty() || (a.key != VK_UP && a.key != VK_DOWN)) return std::nullopt;
        if (!before.fieldState.visible || !before.fieldState.enabled) return std::nullopt;
        return std::to_wstring(Clamped(*from + (a.key == VK_UP ? 1 : -1)));
    // Reached only past the guard above, so it often gives no value for a set text; Check compares
    // the set text with the field by itself.
    case ActionKind::FieldSetText:
        return a.text;
    default:
        return std::nullopt;
    }
}

// Counts the check whether it holds or not, so Checks() tells how much was tested. Callers build
// the message in either case.
void Rules::Expect(std::vector<std::string>& broken, bool holds, const std::string& rule) {
    ++checks_;
    if (!holds) broken.push_back(rule);
}

void Rules::CheckTie(std::vector<std::string>& broken, const Observation& before,
                     const Observation& after) {
    const ControlState& field = after.fieldState;
    const ControlState& spin = after.spinState;
    // A tied spin control takes the field's state when it changes, not when the tie is made.
    if (tied_ && field.enabled != before.fieldState.enabled) spinEnabled_ = field.enabled;
    // If the field is already hidden when the tie is made, there is no change to see here, so a
    // shown spin control is expected to stay shown until the field's visibility next changes.
    if (tied_ && field.visible != before.fieldState.visible) spinVisible_ = field.visible;
    Expect(broken, spin.enabled == spinEnabled_ && spin.visible == spinVisible_,
           std::string("the spin control is ") + (spinVisible_ ? "shown" : "hidden") + " and " +
               (spinEnabled_ ? "enabled" : "disabled") + " (as the field last became since the " +
               "tie, else as stored): " + Describe(spin) + ", the field " + Describe(field));
    // Check updates tied_ before this call, so the action that makes the first step is already
    // held to the tied placement.
    if (!tied_) {
        Expect(broken, ::EqualRect(&spin.place, &storedSpin_.place) != 0,
               "before the first step the spin control stays as stored: " + Describe(spin) +
                   ", stored " + Describe(storedSpin_));
        return;
    }
    // With a field at left 10, top 20, right 110, bottom 44 and a control 16 wide, the control
    // must span 110 to 126 across and 20 to 44 down.
    const RECT beside{field.place.right, field.place.top, field.place.right + spinWidth_,
                      field.place.bottom};
    Expect(broken, ::EqualRect(&spin.place, &beside) != 0,
           "the spin control stands beside the field: it is at " + Describe(spin.place) +
               ", the field at " + Describe(field.place));
}

std::vector<std::string> Rules::Check(const Action& a, const Observation& before,
                                      const Observation& after) {
    std::vector<std::string> broken;
    // Must come before the flags change below, since the prediction rests on who wrote the field
    // before this action.
    const auto expected = ExpectedField(a, before);
    Expect(broken, after.otherWindows.empty(),
           "no other window is shown: " + remote::Narrow(after.otherWindows));
    Expect(broken, !after.spinHasCapture, "no press holds the mouse after the input ended");

    // A step is recognised by its effect: an action that may step but leaves both texts as they
    // were, such as a step up from 30, leaves the flags alone.
    const bool stepped =
        a.MayStep() && (after.caption != before.caption || after.field != before.field);
    if (!a.MayStep())
        Expect(broken, after.caption == before.caption,
               "only a step changes the caption: " + Quoted(before.caption) + " became " +
                   Quoted(after.caption));
    if (a.kind == ActionKind::Hover)
        Expect(broken, after.field == before.field,
               "the pointer over the arrows steps nothing: " + Quoted(before.field) + " became " +
                   Quoted(after.field));
    if (a.kind == ActionKind::FieldSetText)
        Expect(broken, after.field == a.text,
               "a text set from outside is the field's: " + Quoted(after.field));
    // Typed characters land together at the caret, each whole (also one that comes in two
    // halves), wherever the caret was and whatever was selected.
    if (a.kind == ActionKind::Type && before.fieldState.visible && before.fieldState.enabled)
        Expect(broken, after.field.find(a.text) != std::wstring::npos,
               "what was typed is in the field, whole and in order: " + Quoted(a.text) +
                   " typed, the field shows " + Quoted(after.field));
    // The field is the window's one tab stop (the spin control is none): Tab, either way, leaves
    // the focus in a shown and enabled field, types nothing and selects the field's whole text,
    // as a dialog's field arrived at by Tab does; it never gives the focus to the spin control.
    if (a.kind == ActionKind::Key && a.key == VK_TAB) {
        // A field hidden or disabled before the key is held only to the weaker rule that the spin
        // control does not get the focus.
        const bool fieldTakesFocus = before.fieldState.visible && before.fieldState.enabled;
        if (fieldTakesFocus) {
            Expect(broken, after.field == before.field,
                   "Tab types nothing into the field: " + Quoted(before.field) + " became " +
                       Quoted(after.field));
            Expect(broken, after.wholeFieldSelected,
                   "Tab selects the field's whole text: " + Quoted(after.field));
        }
        Expect(broken,
               fieldTakesFocus ? after.focus == Focus::Field : after.focus != Focus::SpinControl,
               fieldTakesFocus ? "Tab leaves the focus in the field, the one tab stop"
                               : "Tab gives the spin control, which is no tab stop, no focus");
    }
    // Cleared even if the field could not take the text, which only loosens the later checks.
    if (a.kind == ActionKind::Type || a.kind == ActionKind::FieldSetText) fieldIsOurs_ = false;
    // tied_ is never cleared again, while fieldIsOurs_ comes back with the next step seen after
    // typing or setting.
    if (stepped) fieldIsOurs_ = tied_ = true;

    if (expected && a.MayStep())
        Expect(broken, after.field == *expected,
               "the field shows " + Quoted(*expected) + " after " + Quoted(before.field) + ": " +
                   Quoted(after.field));
    const auto from = Number(before.field), to = Number(after.field);
    // The number of repeats in a hold is not predicted, only the direction. A start outside the
    // range is left out because clamping may go against the arrow: from 45, a step up would end at
    // 30.
    if (a.kind == ActionKind::Hold && tied_ && from && to && *from >= kMin && *from <= kMax)
        Expect(broken, a.up ? *to >= *from : *to <= *from,
               "a held arrow moves the number only its way: " + Quoted(before.field) + " became " +
                   Quoted(after.field));

    // Once tied, a field holding typed or set text meets neither branch, as the caption may still
    // name the earlier number.
    if (fieldIsOurs_) {
        Expect(broken, to && *to >= kMin && *to <= kMax,
               "the field shows a number from 0 to 30: " + Quoted(after.field));
        // Text that is no number has already failed the range rule, and there is no group to
        // compare the caption with.
        if (to)
            Expect(broken, after.caption == DecadeOf(*to),
                   "the caption names the group of " + Quoted(after.field) + ": " +
                       Quoted(after.caption));
    } else if (!tied_) {
        Expect(broken, after.caption.empty(),
               "before the first step the caption is empty: " + Quoted(after.caption));
    }
    CheckTie(broken, before, after);
    return broken;
}

} // namespace monkey
