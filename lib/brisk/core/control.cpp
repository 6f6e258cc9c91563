// Controls: the core's changes told to the peer, the system's reports taken and compared, parents
// and children, and the stored properties every control has.
#include "brisk/control.h"

#include "brisk/application.h"
#include "brisk/event_scope.h"
#include "brisk/form.h"
#include "brisk/platform.h"
#include "brisk/text.h"
#include "stored_property.h"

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
    DestroyPeer();
}

void TControl::DestroyPeer() {
    if (!peer_) return;
    // Children's windows go before this one's (the system would take them along unasked).
    if (auto* self = dynamic_cast<TWinControl*>(this))
        for (TControl* child : self->controls_)
            child->DestroyPeer();
    peer_->Detach();
    // The window may be handling the very message that led here: its object goes once the
    // event is over.
    EventScope::ReleaseLater(std::move(peer_));
    ReactToWindowGone();
}

std::string TControl::ClassName() const {
    return std::string(Class().name);
}

TForm* TControl::ParentForm() const {
    const TControl* root = this;
    while (root->parent_)
        root = root->parent_;
    // Within a form's base destructors the root is no TForm any more: its controls leave none.
    return dynamic_cast<TForm*>(const_cast<TControl*>(root));
}

void TControl::SetParent(TWinControl* parent) {
    if (parent == parent_) return;
    if (parent_) {
        if (TForm* form = parent_->ParentForm()) form->ControlLeaving(*this);
        // The control's windows are made anew under the new parent, from the control's state.
        DestroyPeer();
        parent_->RemoveControl(*this);
    }
    parent_ = parent;
    if (parent_) {
        parent_->InsertControl(*this);
        CreatePeerIfPossible();
    }
}

void TControl::CreatePeerIfPossible() {
    if (peer_ || loading_ || destroying_ || !parent_ || !parent_->Peer() || !HasWindowing()) return;
    SetPeer(Windowing().CreateControlPeer(*this, *parent_->Peer()));
}

void TControl::SetPeer(std::unique_ptr<ControlPeer> peer) {
    peer_ = std::move(peer);
    if (!peer_) return;
    if (auto* self = dynamic_cast<TWinControl*>(this)) self->CreateChildPeers();
}

namespace {
// Places beyond CoordinateLimit are brought back to it, sizes below 0 to 0.
TRect WithinLimits(int left, int top, int width, int height) {
    return TRect::FromBounds(std::clamp(left, -CoordinateLimit, CoordinateLimit),
                             std::clamp(top, -CoordinateLimit, CoordinateLimit),
                             std::clamp(width, 0, CoordinateLimit),
                             std::clamp(height, 0, CoordinateLimit));
}
} // namespace

void TControl::SetBounds(int left, int top, int width, int height) {
    ChangeBounds(WithinLimits(left, top, width, height), Origin::Core, false);
}

void TControl::BoundsChangedBySystem(const TRect& b) {
    const TRect held = WithinLimits(b.Left, b.Top, b.Width(), b.Height());
    ChangeBounds(held, Origin::System, held != b);
}

void TControl::SetEnabled(bool enabled) {
    ChangeEnabled(enabled, Origin::Core);
}
void TControl::EnabledChangedBySystem(bool enabled) {
    ChangeEnabled(enabled, Origin::System);
}
void TControl::SetVisible(bool visible) {
    ChangeVisible(visible, Origin::Core);
}
void TControl::VisibleChangedBySystem(bool visible) {
    ChangeVisible(visible, Origin::System);
}

void TControl::SetText(std::string_view text) {
    ChangeText(text, Origin::Core);
}
void TControl::TextChangedBySystem(std::string_view text) {
    ChangeText(text, Origin::System);
}

void TControl::ChangeBounds(const TRect& bounds, Origin origin, bool windowDiffers) {
    // Bounds the window has but the core cannot hold are replaced there by what the core holds,
    // as a text is (one policy for every property).
    if (bounds == bounds_) {
        if (windowDiffers && peer_) peer_->SetBounds(bounds_);
        return;
    }
    bounds_ = bounds;
    if (peer_ && (origin == Origin::Core || windowDiffers)) peer_->SetBounds(bounds_);
    ReactToBoundsChange();
    Announce(AccessibleEvent::LocationChanged);
    NotifyListeners([this](ControlListener& l) { l.ControlMoved(*this); });
}

void TControl::ChangeEnabled(bool enabled, Origin origin) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    if (peer_ && origin == Origin::Core) peer_->SetEnabled(enabled_);
    ReactToEnabledChange();
    Announce(AccessibleEvent::StateChanged);
    NotifyListeners([this](ControlListener& l) { l.ControlEnabledChanged(*this); });
}

void TControl::ChangeVisible(bool visible, Origin origin) {
    if (visible == visible_) return;
    visible_ = visible;
    if (peer_ && origin == Origin::Core) peer_->SetVisible(visible_);
    ReactToVisibleChange();
    Announce(AccessibleEvent::StateChanged);
    NotifyListeners([this](ControlListener& l) { l.ControlVisibleChanged(*this); });
}

void TControl::ChangeText(std::string_view given, Origin origin) {
    // Both sides hold the same text: what cannot be held as given is decided once, in
    // NormalizeText, before it is stored.
    std::string storage;
    const std::string_view text = NormalizeText(given, storage);
    // What the window shows but cannot be held is replaced there by what the core holds.
    const bool windowDiffers = origin == Origin::System && text != given;
    // Writing the same text again would only reset a field's caret and cost a round trip to the
    // window (a spin control's tie rewrites its field on every step). A text equal to the held one
    // is holdable as given, so it is compared as it came, with no copy.
    if (text == text_) {
        if (windowDiffers && peer_) peer_->CorrectText(text_);
        return;
    }
    text_.assign(text);
    if (peer_ && windowDiffers)
        peer_->CorrectText(text_);
    else if (peer_ && origin == Origin::Core)
        peer_->SetText(text_);
    ReactToTextChange();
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
            // An error here reaches the back end's guard, whose answer keeps the key from the
            // control all the same: a key that was taken stays taken even when its handler fails.
            l->TakeKey(*this, key);
            return true;
        }
    }
    // Ctrl+Tab and the like stay the control's, as in the system's dialogs.
    const bool shift = modifiers == Modifiers::Shift;
    if (key != Key::Tab || (modifiers != Modifiers::None && !shift)) return false;
    TForm* form = ParentForm();
    if (!form) return false;
    form->SelectNext(this, !shift);
    return true;
}

bool TWinControl::CanFocus() const {
    if (!TakesFocus() || !Peer()) return false;
    for (const TControl* c = this; c; c = c->Parent())
        if (!c->Visible() || !c->Enabled()) return false;
    return true;
}

void TWinControl::SetFocus() {
    if (CanFocus()) Peer()->Focus();
}

void TWinControl::FocusReceivedBySystem() {
    if (TForm* form = ParentForm()) form->activeControl_ = this;
}

void TWinControl::EndMode() {
    for (TControl* child : controls_)
        child->EndMode();
}

// ---- Stored properties ----------------------------------------------------------------------

namespace {
using namespace stored;
constexpr PropertyInfo ControlProperties[] = {
    Property<TControl>("Left", [](TControl& c, V v, C) { c.SetLeft(ValueAsCoordinate(v)); }),
    Property<TControl>("Top", [](TControl& c, V v, C) { c.SetTop(ValueAsCoordinate(v)); }),
    Property<TControl>("Width", [](TControl& c, V v, C) { c.SetWidth(ValueAsCoordinate(v)); }),
    Property<TControl>("Height", [](TControl& c, V v, C) { c.SetHeight(ValueAsCoordinate(v)); }),
    Property<TControl>("Enabled", [](TControl& c, V v, C) { c.SetEnabled(ValueAsBool(v)); }),
    Property<TControl>("Visible", [](TControl& c, V v, C) { c.SetVisible(ValueAsBool(v)); }),
    Property<TControl>("ParentColor",
                       [](TControl& c, V v, C) { c.SetParentColor(ValueAsBool(v)); }),
    Property<TControl>("AccessibleName",
                       [](TControl& c, V v, C) { c.SetAccessibleName(ValueAsString(v)); }),
};
constexpr PropertyInfo WinControlProperties[] = {
    Property<TWinControl>("TabOrder",
                          [](TWinControl& c, V v, C) { c.SetTabOrder(ValueAsInt16(v)); }),
    Property<TWinControl>("TabStop", [](TWinControl& c, V v, C) { c.SetTabStop(ValueAsBool(v)); }),
};
} // namespace

constexpr ClassInfo TControl::StoredClass{.name = "TControl", .properties = ControlProperties};
constexpr ClassInfo TWinControl::StoredClass{
    .name = "TWinControl", .parent = &TControl::StoredClass, .properties = WinControlProperties};
namespace {
const ClassRegistration ControlRegistration{TControl::StoredClass};
const ClassRegistration WinControlRegistration{TWinControl::StoredClass};
} // namespace

} // namespace brisk
