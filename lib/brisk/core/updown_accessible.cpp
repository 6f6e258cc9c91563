// The spin control as assistive technology sees it: a spin button holding the position, with
// its limits, and two push buttons whose default action is one step, exactly as a click gives.
#include "brisk/updown.h"

namespace brisk {

void TUpDown::DescribeSelf(AccessibleElement& element) const {
    element.Role = AccessibleRole::SpinButton;
    element.Value = PositionText();
    element.Description = "Minimum " + NumberText(min_) + ", maximum " + NumberText(max_);
    element.Range = AccessibleRange{position_, min_, max_, increment_};
}

void TUpDown::DescribePart(AccessibleChild child, AccessibleElement& element, TRect& place) const {
    const TUDBtnType button = ButtonOf(child);
    element.Role = AccessibleRole::PushButton;
    element.Name = button == TUDBtnType::btNext ? "Increase" : "Decrease";
    element.DefaultAction = "press";
    if (PressedButton() == button) element.States = element.States | AccessibleState::Pressed;
    if (HotButton() == button) element.States = element.States | AccessibleState::HotTracked;
    place = ButtonRect(button);
}

std::string TUpDown::DefaultAccessibleName() const {
    // The name its program gave it is all a spin control of its own knows of its purpose.
    return Name().empty() ? std::string("Spin") : Name();
}

void TUpDown::RunDefaultAction(AccessibleChild child) {
    // The path of a click's release over the button: read the tied field, step, fire OnClick.
    Step(ButtonOf(child));
}

} // namespace brisk
