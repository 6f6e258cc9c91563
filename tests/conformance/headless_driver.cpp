// The headless back end under the conformance suite: its windows read from their recorded state,
// and changed from outside through its simulated person and programs.
#include "brisk/form.h"
#include "brisk/headless/headless_backend.h"
#include "brisk/platform.h"
#include "window_system_under_test.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace conformance {

namespace {

using brisk::headless::HeadlessBackend;
using brisk::headless::PeerState;
using brisk::headless::WindowShow;

class HeadlessUnderTest final : public WindowSystemUnderTest {
  public:
    // The factory fills in both pointers while it makes the platform, so they can be used from
    // here on.
    HeadlessUnderTest() : platform_(brisk::headless::MakeHeadlessPlatform(windows_, system_)) {}

    brisk::TRect WindowBounds(const brisk::TControl& c) override { return Of(c).bounds; }
    bool WindowVisible(const brisk::TControl& c) override { return Of(c).visible; }
    bool WindowEnabled(const brisk::TControl& c) override { return Of(c).enabled; }
    std::string WindowText(const brisk::TControl& c) override { return Of(c).text; }
    bool HoldsMouse(const brisk::TControl& c) override { return windows_->MouseCapture() == &c; }
    bool Minimised(const brisk::TForm& f) override { return Of(f).show == WindowShow::Minimised; }
    bool Maximised(const brisk::TForm& f) override { return Of(f).show == WindowShow::Maximised; }
    // A running total since the window was made, so a test compares it before and after. In
    // Hover's FollowsPointer the first arrow adds one, and each of the two changes of arrow adds
    // two, one for the old and one for the new: five in all.
    int StateAnnouncements(const brisk::TControl& c) override {
        const auto& said = Of(c).announcements;
        return static_cast<int>(std::count_if(said.begin(), said.end(), [](const auto& a) {
            return a.event == brisk::AccessibleEvent::StateChanged;
        }));
    }

    void Move(brisk::TControl& c, const brisk::TRect& b) override { windows_->Move(c, b); }
    void MoveAndShow(brisk::TControl& c, const brisk::TRect& b) override {
        windows_->MoveAndShow(c, b);
    }
    void Show(brisk::TControl& c, bool visible) override { windows_->Show(c, visible); }
    void Enable(brisk::TControl& c, bool enabled) override { windows_->Enable(c, enabled); }
    void SetText(brisk::TControl& c, const std::string& text) override {
        windows_->SetText(c, text);
    }
    void Minimise(brisk::TForm& f) override { windows_->Minimise(f); }
    void Maximise(brisk::TForm& f) override { windows_->Maximise(f); }
    void Restore(brisk::TForm& f) override { windows_->Restore(f); }
    void ActivateAnother(brisk::TForm& f) override { windows_->ActivateAnother(f); }
    // The back end's Press takes no place and acts where the pointer is, so the pointer has to be
    // put over the arrow first.
    void Press(brisk::TUpDown& u, brisk::TUDBtnType button) override {
        windows_->MovePointerToButton(u, button);
        windows_->Press();
    }
    // Moves the pointer back over the arrow before letting go, so the release falls on the same
    // arrow even if the pointer went elsewhere during the hold.
    void Release(brisk::TUpDown& u, brisk::TUDBtnType button) override {
        windows_->MovePointerToButton(u, button);
        windows_->Release();
    }
    // The headless pointer's press is routed as real input already.
    void ClickOnScreen(brisk::TUpDown& u, brisk::TUDBtnType button) override {
        windows_->MovePointerToButton(u, button);
        windows_->Press();
        windows_->Release();
    }
    void TakeMouseAway() override { windows_->LoseCapture(); }
    bool WidenCoordinateLimit(int limit) override {
        // The lower limit reaches one further than the upper, as in a signed integer: 32767 would
        // give -32768 to 32767. For 1 << 26 the range is -67108865 to 67108864, wide enough for
        // the 1 << 25 places that CoreClampWrittenBack uses.
        windows_->Rules().coordinateMin = -limit - 1;
        windows_->Rules().coordinateMax = limit;
        // Tells the caller that the limit was widened; on false CoreClampWrittenBack leaves out
        // its second half.
        return true;
    }
    // The headless system's track sizes are every form's.
    void SetTrackSizes(brisk::TForm&, brisk::TSize minimum, brisk::TSize maximum) override {
        // Stored as given, without putting the two in order: MinimumTrackSizeOverMaximum passes a
        // minimum of 320x240 over a maximum of 200x150 on purpose.
        windows_->Rules().minFormSize = minimum;
        windows_->Rules().maxFormSize = maximum;
    }
    // Has to be called before the box is shown: it only leaves the callback for the next one,
    // which runs it while the box is open.
    void WhileNextBoxOpen(std::function<void()> whileOpen) override {
        system_->WhileNextMessageBoxOpen(std::move(whileOpen));
    }
    void MovePointerOver(brisk::TUpDown& u, brisk::TUDBtnType button) override {
        windows_->MovePointerToButton(u, button);
    }
    void MovePointerAway() override { windows_->MovePointer(OffEveryWindow); }

    // Compares addresses only and does not go through Of, so a control without a window gives
    // false here instead of throwing.
    bool HasFocus(const brisk::TControl& c) override { return windows_->Focused() == &c; }
    std::string SelectedText(const brisk::TControl& field) override {
        const PeerState& state = Of(field);
        // substr takes a length, not an end. With "text of Third" wholly selected, start 0 and end
        // 13 give 13 characters; equal ends give an empty string.
        return state.text.substr(state.selectionStart, state.selectionEnd - state.selectionStart);
    }
    // Sent as a key press and not as a direct change of focus, so the way through the form is
    // worked out by the code under test.
    void PressTab(bool shift) override {
        windows_->PressKey(brisk::Key::Tab,
                           shift ? brisk::Modifiers::Shift : brisk::Modifiers::None);
    }
    void Activate(brisk::TForm& f) override { windows_->Activate(f); }

  private:
    // Above and left of every form the suite shows.
    static constexpr brisk::TPoint OffEveryWindow{5, 5};

    // Every reading of a window's state comes through here. A control without a window throws with
    // its name, which ends the test there instead of reading through a null pointer.
    const PeerState& Of(const brisk::TControl& c) const {
        const PeerState* state = windows_->StateOf(c);
        if (!state) throw std::logic_error(c.Name() + " has no window");
        return *state;
    }

    // Neither pointer is owned here. Both have to stay declared before platform_: members are
    // initialised in that order, so the null values are set first and the factory's pointers then
    // replace them. Declared after it, they would be reset to null.
    HeadlessBackend* windows_ = nullptr;
    brisk::headless::HeadlessSystem* system_ = nullptr;
    std::unique_ptr<brisk::Platform> platform_;
};

} // namespace

// Each fixture object calls this once, so limits, track sizes and recorded state changed by one
// test do not reach the next.
std::unique_ptr<WindowSystemUnderTest> MakeWindowSystemUnderTest() {
    return std::make_unique<HeadlessUnderTest>();
}

} // namespace conformance
