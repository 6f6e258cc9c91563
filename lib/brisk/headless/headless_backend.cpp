// The headless windows: peers that answer the core as Win32's do, and the simulated person's, other
// programs' and system's changes.
#include "brisk/headless/headless_backend.h"

#include "brisk/application.h"
#include "brisk/class_registry.h"
#include "brisk/edit.h"
#include "brisk/errors.h"
#include "brisk/form.h"
#include "brisk/label.h"
#include "brisk/platform.h"
#include "brisk/updown.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace brisk::headless {

// ---- Peers ----------------------------------------------------------------------------------

// A window as Win32 keeps one for this program, with our peer's handling of it: it applies the
// core's change as the system adjusts it, and reports what it then shows to the control before the
// call returns (window_system.h, the contract). A window the core did not change tells nothing,
// as a window that gets no message; the peer reads back what the core needs all the same.
class HeadlessBackend::Peer final : public ControlPeer {
  public:
    // Made showing the control as it is, as a back end's peers are.
    Peer(HeadlessBackend& backend, TControl& control, std::string text, bool isForm)
        : backend_(backend), control_(control), isForm_(isForm) {
        backend_.peers_[&control_] = this;
        ++backend_.peersMade_;
        state.bounds = Adjusted(control.BoundsRect());
        state.normalBounds = state.bounds;
        state.visible = control.Visible();
        state.enabled = control.Enabled();
        state.text = std::move(text);
    }
    ~Peer() override { Detach(); }

    // Bounds.ReportedDuringCall, Bounds.SystemAdjusts, Form.RefusedSizeReported,
    // Form.BoundsWhileMinimisedSetNormalPlacement, Form.MoveWhileHiddenStaysHidden.
    void SetBounds(const TRect& bounds) override {
        ++state.updates;
        if (state.show != WindowShow::Normal) {
            // The place it comes back to; the window stays where it is, and hidden if it was. A
            // maximised window tells what it has; a minimised one keeps the place it comes back to.
            state.normalBounds = bounds;
            if (state.show == WindowShow::Maximised) control_.BoundsChangedBySystem(state.bounds);
            return;
        }
        Place(Adjusted(bounds));
        control_.BoundsChangedBySystem(state.bounds);
    }
    void SetVisible(bool visible) override {
        ++state.updates;
        ShowWindow(visible);
        // A form the core shows is brought to the front and activated, as the Win32 back end's is.
        if (visible && isForm_ && Reporting()) static_cast<TForm&>(control_).ActivatedBySystem();
    }
    void SetEnabled(bool enabled) override {
        ++state.updates;
        EnableWindow(enabled);
    }
    // Text.ReportedDuringCall: a window that shows the control's text tells of every text it is
    // given.
    void SetText(const std::string& utf8) override {
        ++state.updates;
        ShowText(backend_.rules_.heldText ? backend_.rules_.heldText(utf8) : utf8);
        if (control_.Class().showsText) control_.TextChangedBySystem(state.text);
    }
    // Focus.ReportedDuringCall: a window that takes the focus from another tells its control
    // (WM_SETFOCUS); one that has it already gets no news.
    void Focus() override {
        auto* target = dynamic_cast<TWinControl*>(&control_);
        if (!target || backend_.focused_ == target) return;
        backend_.focused_ = target;
        target->FocusReceivedBySystem();
    }
    void SelectAllText() override {
        state.selectionStart = 0;
        state.selectionEnd = state.text.size();
    }
    void ShowText(std::string text) {
        state.text = std::move(text);
        state.selectionStart = state.selectionEnd = 0;
    }
    void Invalidate() override { ++state.repaints; }
    // The window that had the mouse hears that it lost it.
    void CaptureMouse() override {
        TControl* previous = std::exchange(backend_.capture_, &control_);
        if (previous && previous != &control_) previous->ModeCancelledBySystem();
    }
    // Capture.ReleaseReportsLoss: the loss reaches the control before the call returns.
    void ReleaseMouse() override {
        if (backend_.capture_ != &control_) return;
        backend_.capture_ = nullptr;
        control_.ModeCancelledBySystem();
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
    void MouseMove(TPoint point) { control_.MouseMove(point); }
    void MouseLeave() { control_.MouseLeave(); }
    // Whether the control itself sees the key (nothing took it first).
    bool KeyDown(Key key, Modifiers modifiers) {
        auto* target = dynamic_cast<TWinControl*>(&control_);
        if (target && target->KeyDown(key, modifiers)) return false;
        state.keysSeen.push_back(key);
        return true;
    }

    // ---- Changes made on screen -------------------------------------------------------------
    // Another program places the window, and shows it in the same step when asked: one report of
    // both, which stops once the control is no longer this window's (Report.StopsWhenControlMoved).
    void PlaceFromOutside(const TRect& bounds, bool show) {
        const TRect placed = Adjusted(bounds);
        const bool moved = placed != state.bounds;
        Place(placed);
        if (moved && state.show != WindowShow::Minimised) {
            control_.BoundsChangedBySystem(state.bounds);
            if (!Reporting()) return;
        }
        if (show) ShowWindow(true);
    }
    // Focus.LostWithItsWindow: a disabled window loses the focus to nobody.
    void EnableWindow(bool enabled) {
        if (state.enabled == enabled) return;
        // A form's window being disabled is told to cancel its mode first, as WM_CANCELMODE
        // tells it: a press on it ends.
        if (!enabled && isForm_) {
            control_.ModeCancelledBySystem();
            if (!Reporting()) return;
        }
        state.enabled = enabled;
        control_.EnabledChangedBySystem(enabled);
        if (!enabled && Reporting() && HoldsFocus()) backend_.focused_ = nullptr;
    }
    // A hidden child window gives the focus to its parent's; a hidden form to another program's.
    void ShowWindow(bool visible) {
        if (std::exchange(state.visible, visible) == visible) return;
        control_.VisibleChangedBySystem(visible);
        if (visible || !Reporting() || !HoldsFocus()) return;
        backend_.focused_ = nullptr;
        if (Peer* parent = control_.Parent() ? backend_.PeerOf(*control_.Parent()) : nullptr)
            parent->Focus();
    }
    // A person minimises, maximises or restores the form; each shows a hidden window.
    void ChangeShow(WindowShow show) {
        if (state.show == WindowShow::Normal) state.normalBounds = state.bounds;
        // A window minimised from maximised comes back maximised; restored again, to its normal
        // placement.
        if (show == WindowShow::Minimised && state.show != WindowShow::Minimised)
            restoresMaximised_ = state.show == WindowShow::Maximised;
        if (show == WindowShow::Normal && state.show == WindowShow::Minimised &&
            std::exchange(restoresMaximised_, false))
            show = WindowShow::Maximised;
        state.show = show;
        switch (show) {
        case WindowShow::Minimised:
            state.bounds = backend_.rules_.minimisedBounds;
            // The window went away from the person: a press on it ends (WM_SIZE's report).
            if (auto* form = dynamic_cast<TForm*>(&control_)) form->MinimisedBySystem();
            if (!Reporting()) return;
            break;
        case WindowShow::Maximised:
            state.bounds = backend_.rules_.maximisedBounds;
            control_.BoundsChangedBySystem(state.bounds);
            break;
        case WindowShow::Normal:
            state.bounds = Adjusted(state.normalBounds);
            control_.BoundsChangedBySystem(state.bounds);
            break;
        }
        if (Reporting()) ShowWindow(true);
    }

    // Gone from the screen: nothing reaches the control through it any more.
    void Detach() override {
        if (std::exchange(detached_, true)) return;
        backend_.peers_.erase(&control_);
        std::erase(backend_.forms_, &control_);
        if (backend_.capture_ == &control_) backend_.capture_ = nullptr;
        if (backend_.pointerOver_ == &control_) backend_.pointerOver_ = nullptr;
        if (backend_.focused_ == &control_) backend_.focused_ = nullptr;
        if (backend_.lastPress_ && backend_.lastPress_->target == &control_)
            backend_.lastPress_.reset();
    }

    PeerState state;

  private:
    // Whether the window still shows this peer's control: a report's listener may have moved the
    // control into another window or destroyed it.
    bool Reporting() const { return !detached_; }
    // Whether this window or one inside it has the keyboard focus.
    bool HoldsFocus() const {
        for (const TControl* c = backend_.focused_; c; c = c->Parent())
            if (c == &control_) return true;
        return false;
    }
    // The bounds the system gives a window asked for `b`: within the coordinate limit, and a
    // form's size within its track sizes.
    TRect Adjusted(const TRect& b) const {
        const SystemRules& rules = backend_.rules_;
        auto limit = [&](int v) { return std::clamp(v, rules.coordinateMin, rules.coordinateMax); };
        int width = std::clamp(b.Width(), 0, rules.coordinateMax);
        int height = std::clamp(b.Height(), 0, rules.coordinateMax);
        if (isForm_) {
            // The minimum holds over a maximum below it.
            width = std::max(std::min(width, rules.maxFormSize.cx), rules.minFormSize.cx);
            height = std::max(std::min(height, rules.maxFormSize.cy), rules.minFormSize.cy);
        }
        return TRect::FromBounds(limit(b.Left), limit(b.Top), width, height);
    }
    void Place(const TRect& bounds) {
        state.bounds = bounds;
        if (state.show == WindowShow::Normal) state.normalBounds = bounds;
    }

    HeadlessBackend& backend_;
    TControl& control_;
    bool isForm_;
    bool detached_ = false;
    // Minimised from maximised: a restore maximises it again.
    bool restoresMaximised_ = false;
};

HeadlessBackend::HeadlessBackend(HeadlessSystem& system) : system_(system) {}
HeadlessBackend::~HeadlessBackend() = default;

std::unique_ptr<ControlPeer> HeadlessBackend::CreateFormPeer(TForm& form) {
    forms_.push_back(&form);
    auto peer = std::make_unique<Peer>(*this, form, form.Text(), true);
    // Made hidden: the core shows it once its controls' peers exist.
    peer->state.visible = false;
    // The system makes a form's window within its track sizes: the form takes what it got.
    form.BoundsChangedBySystem(peer->state.bounds);
    return peer;
}
std::unique_ptr<ControlPeer> HeadlessBackend::CreateControlPeer(TControl& control, ControlPeer&) {
    return std::make_unique<Peer>(*this, control, control.Text(), false);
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
    if (!peer) throw InvalidOperation(control.Name() + " has no window to change on screen");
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

// As Win32 does for a window that asked to hear of the leave (WM_MOUSELEAVE once the pointer is
// off its window; with the mouse held, the moves go to the holder's window wherever they are).
void HeadlessBackend::MovePointer(TPoint screen) {
    system_.SetPointer(screen);
    TControl* under = ControlAt(screen);
    if (pointerOver_ && pointerOver_ != under) {
        Peer* left = PeerOf(*std::exchange(pointerOver_, nullptr));
        if (left) Deliver([&] { left->MouseLeave(); });
    }
    TControl* target = capture_ ? capture_ : under;
    Peer* peer = target ? PeerOf(*target) : nullptr;
    if (!peer) return;
    if (target == under) pointerOver_ = target;
    const TPoint p = ToClient(*target, screen);
    Deliver([&] { peer->MouseMove(p); });
}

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

// A form's window takes a person's input only while it is on screen as placed or maximised,
// enabled, and not disabled by a modal box of the program's.
bool HeadlessBackend::TakesInput(const TForm& form) const {
    const Peer* peer = PeerOf(form);
    return peer && peer->state.visible && peer->state.enabled &&
           peer->state.show != WindowShow::Minimised && !system_.DisabledByOpenBox(form);
}

TControl* HeadlessBackend::ControlAt(TPoint screen) const {
    for (auto it = forms_.rbegin(); it != forms_.rend(); ++it) {
        TForm& form = **it;
        const TPoint p = ToClient(form, screen);
        if (form.Visible() &&
            TRect::FromBounds(0, 0, form.ClientWidth(), form.ClientHeight()).Contains(p))
            return TakesInput(form) ? ControlAtIn(form, screen) : nullptr;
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
    if (lost) Deliver([&] { lost->ModeCancelledBySystem(); });
}

// ---- Keyboard -------------------------------------------------------------------------------

void HeadlessBackend::Focus(TWinControl& control) {
    Peer& peer = ScreenPeerOf(control);
    Deliver([&] { peer.Focus(); });
}

bool HeadlessBackend::PressKey(Key key, Modifiers modifiers) {
    Peer* peer = focused_ ? PeerOf(*focused_) : nullptr;
    if (!peer) return false;
    bool seen = false;
    Deliver([&] { seen = peer->KeyDown(key, modifiers); });
    return seen;
}

// ---- Changes made on screen -----------------------------------------------------------------

void HeadlessBackend::SetText(TControl& control, std::string text) {
    ScreenPeerOf(control).ShowText(text);
    Deliver([&] { control.TextChangedBySystem(text); });
}

void HeadlessBackend::Move(TControl& control, const TRect& bounds) {
    Peer& peer = ScreenPeerOf(control);
    Deliver([&] { peer.PlaceFromOutside(bounds, false); });
}

void HeadlessBackend::MoveAndShow(TControl& control, const TRect& bounds) {
    Peer& peer = ScreenPeerOf(control);
    Deliver([&] { peer.PlaceFromOutside(bounds, true); });
}

void HeadlessBackend::Show(TControl& control, bool visible) {
    Peer& peer = ScreenPeerOf(control);
    Deliver([&] { peer.ShowWindow(visible); });
}

void HeadlessBackend::Enable(TControl& control, bool enabled) {
    Peer& peer = ScreenPeerOf(control);
    Deliver([&] { peer.EnableWindow(enabled); });
}

void HeadlessBackend::Minimise(TForm& form) {
    Peer& peer = ScreenPeerOf(form);
    Deliver([&] { peer.ChangeShow(WindowShow::Minimised); });
}

void HeadlessBackend::Maximise(TForm& form) {
    Peer& peer = ScreenPeerOf(form);
    Deliver([&] { peer.ChangeShow(WindowShow::Maximised); });
}

void HeadlessBackend::Restore(TForm& form) {
    Peer& peer = ScreenPeerOf(form);
    Deliver([&] { peer.ChangeShow(WindowShow::Normal); });
}

void HeadlessBackend::ChangeSettings() {
    Deliver([] { SettingsChanged(); });
}

// ---- The form's window and the session ----------------------------------------------------

void HeadlessBackend::ActivateAnother(TForm& form) {
    ScreenPeerOf(form);
    if (focused_ && focused_->ParentForm() == &form) focused_ = nullptr;
    Deliver([&] { form.DeactivatedBySystem(); });
}

void HeadlessBackend::Activate(TForm& form) {
    ScreenPeerOf(form);
    Deliver([&] { form.ActivatedBySystem(); });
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
