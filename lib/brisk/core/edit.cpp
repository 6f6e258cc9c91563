#include "brisk/edit.h"

namespace brisk {

TEdit::TEdit(TComponent* owner) : TWinControl(owner) {
    SetBounds(0, 0, 80, 23);
}

TEdit::~TEdit() {
    BeginDestruction();
}

std::string TEdit::Text() const {
    return Peer() ? Peer()->GetText() : text_;
}

void TEdit::SetText(const std::string& text) {
    text_ = text;
    // Writing the same text again would only reset the caret and cost a round trip to the
    // control (a spin control's tie rewrites its field on every step).
    if (Peer() && Peer()->GetText() != text) {
        Peer()->SetText(text);
        Announce(AccessibleEvent::ValueChanged);
    }
}

std::unique_ptr<ControlPeer> TEdit::CreatePeer(Backend& backend, ControlPeer& parent) {
    return backend.CreateEditPeer(*this, parent);
}

void TEdit::KeepPeerState(ControlPeer& peer) {
    // What the person typed, not only what code set last.
    text_ = peer.GetText();
}

void TEdit::DescribeSelf(AccessibleElement& element) const {
    element.Role = AccessibleRole::Text;
    element.Value = Text();
    element.States = AccessibleState::Focusable;
}

} // namespace brisk
