#include "brisk/edit.h"

#include "brisk/text.h"
#include "stored_property.h"
namespace brisk {

TEdit::TEdit(TComponent* owner) : TWinControl(owner) {
    SetBounds(0, 0, 80, 23);
}

TEdit::~TEdit() {
    BeginDestruction();
}

void TEdit::SetText(const std::string& given) {
    std::string storage;
    const std::string_view text = NormalizeText(given, storage);
    // Writing the same text again would only reset the caret and cost a round trip to the
    // control (a spin control's tie rewrites its field on every step).
    if (text == text_) return;
    text_ = text;
    if (Peer()) Peer()->SetText(text_);
    Announce(AccessibleEvent::ValueChanged);
}

void TEdit::TextChangedBySystem(const std::string& shown) {
    std::string storage;
    const std::string_view text = NormalizeText(shown, storage);
    if (text != text_) {
        text_ = text;
        Announce(AccessibleEvent::ValueChanged);
    }
    // What the window shows but cannot be held is replaced there by what the core holds.
    if (text != shown && Peer()) Peer()->SetText(text_);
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
