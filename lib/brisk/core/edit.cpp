#include "brisk/edit.h"

namespace brisk {

TEdit::TEdit(TComponent* owner) : TWinControl(owner) {
    SetBounds(0, 0, 80, 23);
}

TEdit::~TEdit() {
    ReleasePeer();
}

std::string TEdit::Text() const {
    return Peer() ? Peer()->GetText() : text_;
}

void TEdit::SetText(const std::string& text) {
    text_ = text;
    if (Peer()) Peer()->SetText(text);
}

std::unique_ptr<ControlPeer> TEdit::CreatePeer(Backend& backend, ControlPeer& parent) {
    return backend.CreateEditPeer(*this, parent);
}

void TEdit::InitializePeer(ControlPeer& peer) {
    TWinControl::InitializePeer(peer);
    peer.SetText(text_);
}

} // namespace brisk
