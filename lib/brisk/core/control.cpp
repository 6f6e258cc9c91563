#include "brisk/control.h"

#include "brisk/application.h"
#include "brisk/platform.h"

#include <algorithm>
#include <utility>

namespace brisk {

TControl::~TControl() {
    BeginDestruction();
    SetParent(nullptr);
}

void TControl::BeginDestruction() {
    if (std::exchange(destroying_, true)) return;
    NotifyListeners([this](ControlListener& l) { l.ControlDestroying(*this); });
    DestroyComponents();
    DestroyPeer(false);
}

void TControl::DestroyPeer(bool keepState) {
    if (!peer_) return;
    // Children's windows go before this one's (the system would take them along unasked).
    if (auto* self = dynamic_cast<TWinControl*>(this))
        for (TControl* child : self->controls_)
            child->DestroyPeer(keepState);
    if (keepState) KeepPeerState(*peer_);
    peer_.reset();
}

void TControl::SetParent(TWinControl* parent) {
    if (parent == parent_) return;
    if (parent_) {
        // The control's windows are made anew under the new parent, with what the user left.
        DestroyPeer(!destroying_);
        parent_->RemoveControl(*this);
    }
    parent_ = parent;
    if (parent_) {
        parent_->InsertControl(*this);
        CreatePeerIfPossible();
    }
}

void TControl::CreatePeerIfPossible() {
    if (peer_ || loading_ || !parent_ || !parent_->Peer() || !HasBackend()) return;
    SetPeer(CreatePeer(CurrentBackend(), *parent_->Peer()));
}

void TControl::SetPeer(std::unique_ptr<ControlPeer> peer) {
    peer_ = std::move(peer);
    if (!peer_) return;
    if (auto* self = dynamic_cast<TWinControl*>(this)) self->CreateChildPeers();
}

ControlPeer* TControl::PeerForChange(PeerChange change) {
    if (!peer_ || !loading_) return peer_.get();
    peerChanges_ |= static_cast<unsigned char>(change);
    return nullptr;
}

void TControl::ShowLoadedState() {
    if (!peer_) return;
    if (auto* self = dynamic_cast<TWinControl*>(this)) self->CreateChildPeers();
    const unsigned char changes = std::exchange(peerChanges_, 0);
    const auto changed = [changes](PeerChange c) {
        return (changes & static_cast<unsigned char>(c)) != 0;
    };
    if (changed(PeerChange::Bounds)) peer_->SetBounds(bounds_);
    if (changed(PeerChange::Text)) peer_->SetText(PeerText());
    if (changed(PeerChange::Enabled)) peer_->SetEnabled(enabled_);
    if (changed(PeerChange::Visible)) peer_->SetVisible(visible_);
}

void TControl::SetBounds(int left, int top, int width, int height) {
    const TRect bounds = TRect::FromBounds(std::clamp(left, -CoordinateLimit, CoordinateLimit),
                                           std::clamp(top, -CoordinateLimit, CoordinateLimit),
                                           std::clamp(width, 0, CoordinateLimit),
                                           std::clamp(height, 0, CoordinateLimit));
    if (bounds == bounds_) return;
    bounds_ = bounds;
    if (auto* peer = PeerForChange(PeerChange::Bounds)) peer->SetBounds(bounds_);
    Announce(AccessibleEvent::LocationChanged);
    NotifyListeners([this](ControlListener& l) { l.ControlMoved(*this); });
}

void TControl::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    if (auto* peer = PeerForChange(PeerChange::Enabled)) peer->SetEnabled(enabled_);
    EnabledChanged();
    Announce(AccessibleEvent::StateChanged);
    NotifyListeners([this](ControlListener& l) { l.ControlEnabledChanged(*this); });
}

void TControl::SetVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    if (auto* peer = PeerForChange(PeerChange::Visible)) peer->SetVisible(visible_);
    VisibleChanged();
    Announce(AccessibleEvent::StateChanged);
    NotifyListeners([this](ControlListener& l) { l.ControlVisibleChanged(*this); });
}

TPoint TControl::ClientToScreen(TPoint p) const {
    const TPoint inParent{p.X + Left(), p.Y + Top()};
    return parent_ ? parent_->ClientToScreen(inParent) : inParent;
}

void TControl::AddListener(ControlListener& listener) {
    if (std::find(listeners_.begin(), listeners_.end(), &listener) == listeners_.end())
        listeners_.push_back(&listener);
}

void TControl::RemoveListener(ControlListener& listener) {
    std::erase(listeners_, &listener);
}

TWinControl::~TWinControl() {
    // Controls owned elsewhere but placed here lose their parent rather than point at a corpse.
    DestroyComponents();
    while (!controls_.empty())
        controls_.back()->SetParent(nullptr);
}

void TWinControl::InsertControl(TControl& child) {
    controls_.push_back(&child);
}

void TWinControl::RemoveControl(TControl& child) {
    std::erase(controls_, &child);
}

void TWinControl::CreateChildPeers() {
    for (TControl* child : controls_)
        child->CreatePeerIfPossible();
}

bool TWinControl::KeyDown(Key key, Modifiers modifiers) {
    auto copy = Listeners();
    for (ControlListener* l : copy) {
        if (l->WantsKey(*this, key, modifiers)) {
            Deliver([&] { l->TakeKey(*this, key); });
            return true;
        }
    }
    return false;
}

void TWinControl::CancelMode() {
    for (TControl* child : controls_)
        child->CancelMode();
}

} // namespace brisk
