#include "brisk/headless/headless_backend.h"

#include "brisk/application.h"
#include "brisk/edit.h"
#include "brisk/form.h"
#include "brisk/label.h"
#include "brisk/platform.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <utility>

namespace brisk::headless {

// ---- Peers ----------------------------------------------------------------------------------

class HeadlessBackend::Peer final : public ControlPeer {
  public:
    // Made showing the control as it is, as a back end's peers are.
    Peer(HeadlessBackend& backend, TControl& control, std::string text)
        : backend_(backend), control_(control) {
        backend_.peers_[&control_] = this;
        ++backend_.peersMade_;
        state.bounds = control.BoundsRect();
        state.visible = control.Visible();
        state.enabled = control.Enabled();
        state.text = std::move(text);
    }
    ~Peer() override { Detach(); }

    void SetBounds(const TRect& bounds) override { Update(state.bounds, bounds); }
    void SetVisible(bool visible) override { Update(state.visible, visible); }
    void SetEnabled(bool enabled) override { Update(state.enabled, enabled); }
    void SetText(const std::string& utf8) override { Update(state.text, utf8); }
    void Invalidate() override { ++state.repaints; }
    void CaptureMouse() override { backend_.capture_ = &control_; }
    void ReleaseMouse() override {
        if (backend_.capture_ == &control_) backend_.capture_ = nullptr;
    }
    void Announce(AccessibleEvent event, AccessibleChild child) override {
        state.announcements.push_back({event, child});
    }
    // The system's events for this window, handled as the Win32 back end's windows handle their
    // messages: the control first, then what is left of the message is the window's own. The
    // control's handler may let go of this peer meanwhile; the peer lives until the event is over.
    void MouseDown(TMouseButton button, TPoint point, bool doubleClick) {
        control_.MouseDown(button, point, doubleClick);
    }
    void MouseUp(TMouseButton button, TPoint point) { control_.MouseUp(button, point); }
    // Whether the control itself sees the key (nothing took it first).
    bool KeyDown(Key key, Modifiers modifiers) {
        auto* target = dynamic_cast<TWinControl*>(&control_);
        if (target && target->KeyDown(key, modifiers)) return false;
        state.keysSeen.push_back(key);
        return true;
    }

    // Gone from the screen: nothing reaches the control through it any more.
    void Detach() override {
        if (std::exchange(detached_, true)) return;
        backend_.peers_.erase(&control_);
        std::erase(backend_.forms_, &control_);
        if (backend_.capture_ == &control_) backend_.capture_ = nullptr;
        if (backend_.focused_ == &control_) backend_.focused_ = nullptr;
        if (backend_.lastPress_ && backend_.lastPress_->target == &control_)
            backend_.lastPress_.reset();
    }

    PeerState state;

  private:
    template <class T> void Update(T& field, const T& value) {
        field = value;
        ++state.updates;
    }

    HeadlessBackend& backend_;
    TControl& control_;
    bool detached_ = false;
};

HeadlessBackend::HeadlessBackend(HeadlessSystem& system) : system_(system) {}
HeadlessBackend::~HeadlessBackend() = default;

std::unique_ptr<ControlPeer> HeadlessBackend::CreateFormPeer(TForm& form) {
    forms_.push_back(&form);
    auto peer = std::make_unique<Peer>(*this, form, form.Text());
    // Made hidden: the core shows it once its controls' peers exist.
    peer->state.visible = false;
    return peer;
}
std::unique_ptr<ControlPeer> HeadlessBackend::CreateControlPeer(TControl& control, ControlPeer&) {
    return std::make_unique<Peer>(*this, control, control.Text());
}

const PeerState* HeadlessBackend::StateOf(const TControl& control) const {
    const Peer* peer = PeerOf(control);
    return peer ? &peer->state : nullptr;
}

void HeadlessBackend::ForgetRecorded() {
    for (auto& [control, peer] : peers_) {
        peer->state.announcements.clear();
        peer->state.keysSeen.clear();
    }
}

HeadlessBackend::Peer* HeadlessBackend::PeerOf(const TControl& control) const {
    auto it = peers_.find(&control);
    return it == peers_.end() ? nullptr : it->second;
}

HeadlessBackend::Peer& HeadlessBackend::ScreenPeerOf(const TControl& control) const {
    Peer* peer = PeerOf(control);
    if (!peer) throw std::logic_error(control.Name() + " has no window to change on screen");
    return *peer;
}

// ---- Clock ----------------------------------------------------------------------------------

void HeadlessBackend::Advance(std::chrono::milliseconds duration) {
    const auto end = now_ + duration;
    while (wakeAt_ && *wakeAt_ <= end) {
        now_ = std::max(now_, *wakeAt_);
        ++wakeUps_;
        Deliver([] { TimersDue(); });
    }
    now_ = std::max(now_, end);
}

int HeadlessBackend::ActiveTimers() const {
    return HasWindowing() ? Timers().ActiveCount() : 0;
}

// ---- Pointer --------------------------------------------------------------------------------

void HeadlessBackend::MovePointerTo(const TControl& control, TPoint clientPoint) {
    MovePointer(control.ClientToScreen(clientPoint));
}

void HeadlessBackend::MovePointerToButton(const TUpDown& upDown, TUDBtnType button) {
    const TRect r = upDown.ButtonRect(button);
    MovePointerTo(upDown, {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
}

TPoint HeadlessBackend::ToClient(const TControl& control, TPoint screen) const {
    const TPoint origin = control.ClientToScreen({0, 0});
    return {screen.X - origin.X, screen.Y - origin.Y};
}

TControl* HeadlessBackend::ControlAtIn(TControl& control, TPoint screen) const {
    if (!control.Visible()) return nullptr;
    const TPoint p = ToClient(control, screen);
    if (!TRect::FromBounds(0, 0, control.Width(), control.Height()).Contains(p) &&
        !dynamic_cast<TForm*>(&control))
        return nullptr;
    if (auto* container = dynamic_cast<TWinControl*>(&control)) {
        const auto& children = container->Controls();
        // Later children lie on top.
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            if (TControl* hit = ControlAtIn(**it, screen)) return hit;
    }
    return &control;
}

TControl* HeadlessBackend::ControlAt(TPoint screen) const {
    for (auto it = forms_.rbegin(); it != forms_.rend(); ++it) {
        TForm& form = **it;
        const TPoint p = ToClient(form, screen);
        if (form.Visible() &&
            TRect::FromBounds(0, 0, form.ClientWidth(), form.ClientHeight()).Contains(p))
            return ControlAtIn(form, screen);
    }
    return nullptr;
}

void HeadlessBackend::Press(TMouseButton button) {
    TControl* target = capture_ ? capture_ : ControlAt(Pointer());
    Peer* peer = target ? PeerOf(*target) : nullptr;
    if (!peer) return;
    bool isDouble = false;
    if (button == TMouseButton::mbLeft) {
        const TPoint pointer = Pointer();
        isDouble = lastPress_ && !lastPress_->wasDouble && lastPress_->target == target &&
                   now_ - lastPress_->time <= DoubleClickTime &&
                   std::abs(pointer.X - lastPress_->point.X) <= DoubleClickDistance &&
                   std::abs(pointer.Y - lastPress_->point.Y) <= DoubleClickDistance;
        lastPress_ = LastPress{now_, pointer, target, isDouble};
    }
    const TPoint p = ToClient(*target, Pointer());
    Deliver([&] { peer->MouseDown(button, p, isDouble); });
}

void HeadlessBackend::Release(TMouseButton button) {
    TControl* target = capture_ ? capture_ : ControlAt(Pointer());
    Peer* peer = target ? PeerOf(*target) : nullptr;
    if (!peer) return;
    const TPoint p = ToClient(*target, Pointer());
    Deliver([&] { peer->MouseUp(button, p); });
}

void HeadlessBackend::Click(const TUpDown& upDown, TUDBtnType button) {
    MovePointerToButton(upDown, button);
    Press();
    Release();
}

void HeadlessBackend::LoseCapture() {
    TControl* lost = capture_;
    capture_ = nullptr;
    if (lost) Deliver([&] { lost->CancelMode(); });
}

// ---- Keyboard -------------------------------------------------------------------------------

bool HeadlessBackend::PressKey(Key key, Modifiers modifiers) {
    Peer* peer = focused_ ? PeerOf(*focused_) : nullptr;
    if (!peer) return false;
    bool seen = false;
    Deliver([&] { seen = peer->KeyDown(key, modifiers); });
    return seen;
}

// ---- Changes made on screen -----------------------------------------------------------------

void HeadlessBackend::Type(TControl& field, std::string text) {
    ScreenPeerOf(field).state.text = text;
    Deliver([&] { field.TextChangedBySystem(text); });
}

void HeadlessBackend::MoveBySystem(TControl& control, const TRect& bounds) {
    ScreenPeerOf(control).state.bounds = bounds;
    Deliver([&] { control.BoundsChangedBySystem(bounds); });
}

void HeadlessBackend::ShowBySystem(TControl& control, bool visible) {
    ScreenPeerOf(control).state.visible = visible;
    Deliver([&] { control.VisibleChangedBySystem(visible); });
}

void HeadlessBackend::EnableBySystem(TControl& control, bool enabled) {
    ScreenPeerOf(control).state.enabled = enabled;
    Deliver([&] { control.EnabledChangedBySystem(enabled); });
}

void HeadlessBackend::ChangeSettings() {
    Deliver([] { SettingsChanged(); });
}

// ---- The form's window and the session ----------------------------------------------------

void HeadlessBackend::Minimize(TForm& form) {
    ScreenPeerOf(form);
    Deliver([&] { form.MinimizedBySystem(); });
}

void HeadlessBackend::Deactivate(TForm& form) {
    ScreenPeerOf(form);
    Deliver([&] { form.DeactivatedBySystem(); });
}

void HeadlessBackend::EndSession(bool ending) {
    Deliver([ending] {
        if (Application) Application->EndSession(ending);
    });
}

// ---- Assistive technology -------------------------------------------------------------------

bool HeadlessBackend::DoDefaultAction(TControl& control, AccessibleChild child) {
    bool taken = false;
    Deliver([&] { taken = control.DoAccessibleDefaultAction(child); });
    return taken;
}

// ---- The rest -------------------------------------------------------------------------------

bool HeadlessBackend::LoadApplicationIcon(std::string_view resourceName) {
    icons_.emplace_back(resourceName);
    return true;
}

void HeadlessBackend::RunMessageLoop(TApplication& app) {
    loopRanDry_ = false;
    while (!app.Terminated()) {
        if (posted_.empty()) {
            // A real loop would wait here; a test that forgot to end the program stops instead.
            loopRanDry_ = true;
            return;
        }
        auto event = std::move(posted_.front());
        posted_.pop_front();
        Deliver(event);
    }
}

std::unique_ptr<Platform> MakeHeadlessPlatform(HeadlessBackend*& windows, HeadlessSystem*& system) {
    auto services = std::make_unique<HeadlessSystem>();
    auto backend = std::make_unique<HeadlessBackend>(*services);
    windows = backend.get();
    system = services.get();
    return std::make_unique<Platform>(std::move(backend), std::move(services));
}

} // namespace brisk::headless
