#include "brisk/edit.h"

#include "stored_property.h"
namespace brisk {

TEdit::TEdit(TComponent* owner) : TWinControl(owner) {
    SetBounds(0, 0, 80, 23);
}

TEdit::~TEdit() {
    BeginDestruction();
}

void TEdit::SetText(const std::string& text) {
    // Writing the same text again would only reset the caret and cost a round trip to the
    // control (a spin control's tie rewrites its field on every step).
    if (text == text_) return;
    text_ = text;
    if (Peer()) Peer()->SetText(text_);
    Announce(AccessibleEvent::ValueChanged);
}

void TEdit::TextChangedBySystem(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    Announce(AccessibleEvent::ValueChanged);
}

std::unique_ptr<ControlPeer> TEdit::CreatePeer(WindowSystem& windows, ControlPeer& parent) {
    return windows.CreateEditPeer(*this, parent);
}

void TEdit::DescribeSelf(AccessibleElement& element) const {
    element.Role = AccessibleRole::Text;
    element.Value = Text();
    element.States = AccessibleState::Focusable;
}

// ---- Stored properties ----------------------------------------------------------------------

namespace {
using namespace stored;
constexpr PropertyInfo EditProperties[] = {
    Property<TEdit>("Text", [](TEdit& e, V v, C) { e.SetText(ValueAsString(v)); }),
};
} // namespace

constexpr ClassInfo TEdit::StoredClass{"TEdit", &TWinControl::StoredClass, &Make<TEdit>, false,
                                       EditProperties};

} // namespace brisk
