// The contract's points on a window's visibility, enabled state, text and the mouse, and on the
// reports that come back (brisk/window_system.h).
#include "brisk/timer.h"
#include "contract_fixture.h"

#include <chrono>
#include <string>

namespace conformance {

using namespace brisk;

namespace {
const std::string LoneSurrogate = "\xED\xA0\x80"; // U+D800, as a window may hold it
const std::string Replacement = "\xEF\xBF\xBD";   // U+FFFD
} // namespace

// The core's change is on screen once the call returns and comes back as no change; a change on
// screen reaches the core.
TEST_F(Visible, ReportedDuringCall) {
    for (TControl* c : {static_cast<TControl*>(&edit), static_cast<TControl*>(&label),
                        static_cast<TControl*>(&spin)}) {
        SCOPED_TRACE(c->Name());
        c->Hide();
        EXPECT_FALSE(windows->WindowVisible(*c));
        EXPECT_EQ(heard.Of(*c).shows, 1);
        windows->Show(*c, true);
        EXPECT_TRUE(c->Visible());
        EXPECT_EQ(heard.Of(*c).shows, 2);
    }
}

TEST_F(Enabled, ReportedDuringCall) {
    for (TControl* c : {static_cast<TControl*>(&edit), static_cast<TControl*>(&label),
                        static_cast<TControl*>(&spin), static_cast<TControl*>(form.get())}) {
        SCOPED_TRACE(c->Name());
        c->SetEnabled(false);
        EXPECT_FALSE(windows->WindowEnabled(*c));
        EXPECT_EQ(heard.Of(*c).enables, 1);
        windows->Enable(*c, true);
        EXPECT_TRUE(c->Enabled());
        EXPECT_EQ(heard.Of(*c).enables, 2);
    }
}

// Each window that shows a text holds the core's once the call returns and tells of it once; the
// text comes back as no change (the control's own reaction ran once); a text ends at its first NUL
// on both sides. A spin control's window shows no text and tells of none.
TEST_F(Text, ReportedDuringCall) {
    const struct {
        TControl& control;
        const int& texts;
        const int& reports;
    } cases[] = {{edit, edit.texts, edit.textReports}, {label, label.texts, label.textReports}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control.Name());
        const int before = c.texts;
        const int reports = c.reports;
        c.control.SetText("Третій десяток");
        EXPECT_EQ(windows->WindowText(c.control), "Третій десяток");
        EXPECT_EQ(c.texts, before + 1);
        EXPECT_EQ(c.reports, reports + 1);
        c.control.SetText(std::string("ab\0cd", 5));
        EXPECT_EQ(c.control.Text(), "ab");
        EXPECT_EQ(windows->WindowText(c.control), "ab");
    }
    const int formReports = form->textReports;
    form->SetCaption("Перший десяток");
    EXPECT_EQ(windows->WindowText(*form), "Перший десяток");
    EXPECT_EQ(form->textReports, formReports + 1);
    spin.SetText("12");
    EXPECT_EQ(spin.Text(), "12");
    EXPECT_EQ(spin.textReports, 0) << "a window that shows no text tells of none";
}

// A text set from outside that the core cannot hold is held replaced, and the window is given
// what the core holds, each time it comes.
TEST_F(Text, Unholdable) {
    for (TControl* c : {static_cast<TControl*>(&edit), static_cast<TControl*>(&label),
                        static_cast<TControl*>(form.get())}) {
        SCOPED_TRACE(c->Name());
        for (int attempt = 1; attempt <= 2; ++attempt) {
            SCOPED_TRACE(attempt);
            windows->SetText(*c, "1" + LoneSurrogate);
            EXPECT_EQ(c->Text(), "1" + Replacement);
            EXPECT_EQ(windows->WindowText(*c), "1" + Replacement);
        }
    }
}

// A report equal to what the core holds runs nothing: each change is heard once.
TEST_F(Echo, AnsweredOnce) {
    edit.SetBounds(30, 40, 80, 22);
    edit.SetEnabled(false);
    edit.SetVisible(false);
    edit.SetText("7");
    EXPECT_EQ(heard.Of(edit).moves, 1);
    EXPECT_EQ(heard.Of(edit).enables, 1);
    EXPECT_EQ(heard.Of(edit).shows, 1);
    EXPECT_EQ(edit.texts, 1);
    windows->SetText(edit, "8");
    windows->Move(edit, TRect::FromBounds(31, 40, 80, 22));
    EXPECT_EQ(edit.texts, 2);
    EXPECT_EQ(heard.Of(edit).moves, 2);
}

// A listener of the move puts the field into another form: the rest of the one report (that the
// old window was shown too) is no news of the field's, whose new window stays hidden.
TEST_F(Report, StopsWhenControlMoved) {
    TForm other(nullptr);
    other.SetCaption("Other");
    other.SetBounds(500, 300, 200, 150);
    other.Show();
    edit.Hide();
    struct MovesAway final : ControlListener {
        TForm* to;
        void ControlMoved(TControl& c) override { c.SetParent(to); }
    } movesAway;
    movesAway.to = &other;
    edit.AddListener(movesAway);
    windows->MoveAndShow(edit, TRect::FromBounds(25, 35, 90, 24));
    edit.RemoveListener(movesAway);
    EXPECT_EQ(edit.Parent(), &other);
    EXPECT_FALSE(edit.Visible());
    EXPECT_FALSE(windows->WindowVisible(edit));
    edit.SetParent(form.get());
}

// A press takes the mouse and its release gives it back; the window tells the control of the loss
// before the release returns, and the press's end is announced once.
TEST_F(Capture, ReleaseReportsLoss) {
    windows->MovePointerOver(spin, TUDBtnType::btNext); // the arrow shown hot is no press
    const int announced = windows->StateAnnouncements(spin);
    windows->Press(spin, TUDBtnType::btNext);
    EXPECT_TRUE(windows->HoldsMouse(spin));
    const int ends = spin.modeEnds;
    windows->Release(spin, TUDBtnType::btNext);
    EXPECT_FALSE(windows->HoldsMouse(spin));
    EXPECT_EQ(spin.modeEnds, ends + 1) << "the loss reported during the release";
    EXPECT_EQ(windows->StateAnnouncements(spin), announced + 2) << "pressed, then released";
    EXPECT_EQ(spin.Position(), 1);

    spin.SetEnabled(false);
    windows->Press(spin, TUDBtnType::btNext);
    EXPECT_FALSE(windows->HoldsMouse(spin)) << "a disabled spin control starts no press";
    windows->Release(spin, TUDBtnType::btNext);
}

// The mouse taken away, by the system or by another control of the program's, ends the press:
// its release steps no more.
TEST_F(Capture, TakenAwayReportsLoss) {
    auto& other = form->CreateOwned<TUpDown>();
    other.SetParent(form.get());
    other.SetBounds(150, 30, 17, 24);
    for (const bool byAnotherControl : {false, true}) {
        SCOPED_TRACE(byAnotherControl ? "another control takes it" : "the system takes it");
        windows->Press(spin, TUDBtnType::btNext);
        ASSERT_TRUE(windows->HoldsMouse(spin));
        const int ends = spin.modeEnds;
        byAnotherControl ? other.Peer()->CaptureMouse() : windows->TakeMouseAway();
        EXPECT_EQ(spin.modeEnds, ends + 1) << "the loss reported before the change returns";
        EXPECT_FALSE(spin.PressedButton().has_value());
        EXPECT_FALSE(windows->HoldsMouse(spin));
        const int position = spin.Position();
        windows->Release(spin, TUDBtnType::btNext);
        EXPECT_EQ(spin.Position(), position);
        if (byAnotherControl) other.Peer()->ReleaseMouse();
    }
}

// Asking for a wake-up never runs a timer before the call returns, even one due at once.
TEST_F(WakeUp, NeverDuringCall) {
    bool ran = false;
    Timer timer([&] { ran = true; });
    timer.Start(std::chrono::milliseconds(0));
    EXPECT_FALSE(ran);
}

} // namespace conformance
