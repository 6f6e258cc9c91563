// The keyboard focus among a form's controls: the tab order, Tab's way through it, and the control
// that gets the focus when the form is activated. The system keeps which window has the focus; the
// core decides where it goes, and remembers where it was from the windows' reports.
#include "brisk/form.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace brisk {

namespace {

// Lower TabOrder first; a control with none (negative) after every one that has one.
std::pair<bool, int> TabPlace(const TWinControl& control) {
    return {control.TabOrder() < 0, control.TabOrder()};
}

// The controls inside `container`, each followed by the controls inside it, in tab order. A
// stable sort keeps controls of one place in the order they came into their parent.
void CollectInTabOrder(const TWinControl& container, std::vector<TWinControl*>& order) {
    std::vector<TWinControl*> children;
    for (TControl* child : container.Controls())
        if (auto* control = dynamic_cast<TWinControl*>(child)) children.push_back(control);
    std::stable_sort(
        children.begin(), children.end(),
        [](const TWinControl* a, const TWinControl* b) { return TabPlace(*a) < TabPlace(*b); });
    for (TWinControl* child : children) {
        order.push_back(child);
        CollectInTabOrder(*child, order);
    }
}

bool StopsTab(const TWinControl& control) {
    return control.TabStop() && control.CanFocus();
}

} // namespace

TWinControl* TForm::FindNextControl(const TWinControl* from, bool forward) const {
    std::vector<TWinControl*> order;
    CollectInTabOrder(*this, order);
    const std::size_t count = order.size();
    const auto found = std::find(order.begin(), order.end(), from);
    // From a control outside the order, the walk starts just beyond the end it begins at.
    std::size_t at = found != order.end() ? static_cast<std::size_t>(found - order.begin())
                     : forward            ? count - 1
                                          : 0;
    // Every control once, `from` last.
    for (std::size_t step = 0; step < count; ++step) {
        at = forward ? (at + 1) % count : (at + count - 1) % count;
        if (StopsTab(*order[at])) return order[at];
    }
    return nullptr;
}

void TForm::SelectNext(const TWinControl* from, bool forward) {
    TWinControl* next = FindNextControl(from, forward);
    if (!next) return;
    next->SetFocus();
    next->ReactToTabArrival();
}

bool TForm::GiveFocusToControl() {
    TWinControl* target = activeControl_ && activeControl_->CanFocus()
                              ? activeControl_
                              : FindNextControl(nullptr, true);
    if (!target) return false;
    target->SetFocus();
    return true;
}

void TForm::ActivatedBySystem() {
    if (!GiveFocusToControl() && Peer()) Peer()->Focus();
}

void TForm::FocusReceivedBySystem() {
    GiveFocusToControl();
}

void TForm::ControlLeaving(const TControl& control) {
    for (const TControl* c = activeControl_; c; c = c->Parent())
        if (c == &control) {
            activeControl_ = nullptr;
            return;
        }
}

} // namespace brisk
