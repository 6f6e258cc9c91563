// The counter window loaded from its shipped definition and used as a person would.
#include "brisk/repeat_schedule.h"
#include "fixture.h"

using namespace brisk;
using namespace std::chrono_literals;

TEST_F(CounterWindowTest, StartsAsStored) {
    EXPECT_EQ(Form1->Caption(), "Form1");
    EXPECT_EQ(Form1->Left(), 164);
    EXPECT_EQ(Form1->Top(), 123);
    EXPECT_EQ(Form1->ClientWidth(), 320);
    EXPECT_EQ(Form1->ClientHeight(), 240);
    EXPECT_EQ(Form1->UpDown1->BoundsRect(), TRect::FromBounds(53, 44, 42, 91));
    EXPECT_EQ(Form1->UpDown1->Position(), 1);
    EXPECT_EQ(Form1->UpDown1->Min(), 0);
    EXPECT_EQ(Form1->UpDown1->Max(), 30);
    EXPECT_EQ(Form1->UpDown1->Associate(), nullptr);
    EXPECT_EQ(Form1->Edit1->BoundsRect(), TRect::FromBounds(129, 47, 106, 21));
    EXPECT_EQ(Field(), "");
    EXPECT_EQ(Caption(), "");
    EXPECT_EQ(Form1->Label1->Left(), 125);
    EXPECT_EQ(Form1->Label1->Top(), 89);
}

// Every window is made once, after the definition is read, already in its stored state: the
// form's at its place and with its caption, then only shown; nothing is announced while the
// window is being built.
TEST_F(CounterWindowTest, WindowsAreMadeInTheirStoredState) {
    EXPECT_EQ(headless->PeersMade(), 4);
    const TForm& form = *Form1;
    const auto* formPeer = headless->StateOf(form);
    ASSERT_NE(formPeer, nullptr);
    EXPECT_EQ(formPeer->bounds, form.BoundsRect());
    EXPECT_EQ(formPeer->text, "Form1");
    EXPECT_TRUE(formPeer->visible);
    EXPECT_EQ(formPeer->updates, 1) << "shown, and nothing else";
    // Only its showing.
    const std::vector<headless::PeerState::Announcement> shown{
        {AccessibleEvent::StateChanged, AccessibleSelf}};
    EXPECT_EQ(formPeer->announcements, shown);
    const TControl* children[] = {Form1->UpDown1, Form1->Edit1, Form1->Label1};
    for (const TControl* child : children) {
        SCOPED_TRACE(child->Name());
        const auto* peer = headless->StateOf(*child);
        ASSERT_NE(peer, nullptr);
        EXPECT_EQ(peer->bounds, child->BoundsRect());
        EXPECT_TRUE(peer->visible);
        EXPECT_TRUE(peer->enabled);
        EXPECT_EQ(peer->updates, 0);
        EXPECT_TRUE(peer->announcements.empty());
    }
    EXPECT_EQ(headless->StateOf(*Form1->Edit1)->text, "");
    EXPECT_EQ(headless->StateOf(*Form1->Label1)->text, "");
}

TEST_F(CounterWindowTest, FirstClickStepsFromOneTiesAndMovesBesideTheField) {
    for (auto [button, expected] : {std::pair{Up, "2"}, std::pair{Down, "0"}}) {
        SCOPED_TRACE(expected);
        Form1->UpDown1->SetBounds(53, 44, 42, 91);
        Form1->UpDown1->SetAssociate(nullptr);
        Form1->UpDown1->SetPosition(1);
        headless->SetText(*Form1->Edit1, "17"); // typed before the first click: never read
        Click(button);
        EXPECT_EQ(Field(), expected);
        EXPECT_EQ(Caption(), "Перший десяток");
        EXPECT_EQ(Form1->UpDown1->Associate(), Form1->Edit1);
        EXPECT_EQ(Form1->UpDown1->BoundsRect(), TRect::FromBounds(235, 47, 42, 21));
        // The screen's copy follows the core.
        EXPECT_EQ(headless->StateOf(*Form1->UpDown1)->bounds, TRect::FromBounds(235, 47, 42, 21));
    }
}

// The core knows what the field shows: a step reads nothing from its window and writes the new
// number into it once, though the spin control and the handler both tie and read the field.
TEST_F(CounterWindowTest, EachStepWritesTheFieldOnce) {
    Click(Up);
    const auto& field = *headless->StateOf(*Form1->Edit1);
    for (int step = 1; step <= 3; ++step) {
        const int before = field.updates;
        Click(Up);
        EXPECT_EQ(field.updates, before + 1);
    }
    EXPECT_EQ(field.text, "5");
}

TEST_F(CounterWindowTest, DecadeCaptionsAtTheBoundaries) {
    Click(Up);
    const struct {
        const char* typed;
        TUDBtnType button;
        const char* field;
        const char* caption;
    } cases[] = {
        {"1", Down, "0", "Перший десяток"},   {"9", Up, "10", "Перший десяток"},
        {"10", Up, "11", "Другий десяток"},   {"19", Up, "20", "Другий десяток"},
        {"20", Up, "21", "Третій десяток"},   {"29", Up, "30", "Третій десяток"},
        {"21", Down, "20", "Другий десяток"}, {"11", Down, "10", "Перший десяток"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        headless->SetText(*Form1->Edit1, c.typed);
        Click(c.button);
        EXPECT_EQ(Field(), c.field);
        EXPECT_EQ(Caption(), c.caption);
        EXPECT_EQ(K, std::stoi(c.field));
    }
}

TEST_F(CounterWindowTest, TypedTextIsReadBeforeTheStep) {
    Click(Up); // position 2, tied
    const struct {
        const char* typed;
        const char* afterUp;
    } cases[] = {
        {"25", "26"},                   // digits become the base
        {"45", "30"},                   // above the limit: 30, and up stays there
        {"-5", "3"},                    // a sign: ignored, steps from the last position (2)
        {"1.5", "3"},                   // a decimal point: ignored
        {"a7", "3"},                    // a letter: ignored
        {"1 5", "3"},                   // an inner blank: ignored
        {"", "3"},                      // empty: ignored
        {" 7 ", "8"},                   // blanks around: trimmed
        {"\t7\r\n", "8"},               // other control characters around: trimmed
        {"1,5", "16"},                  // the thousands separator is dropped
        {"0007", "8"},                  // leading zeros
        {"99999999999999999999", "30"}, // any number of digits saturates
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Form1->UpDown1->SetPosition(2);
        headless->SetText(*Form1->Edit1, c.typed);
        Click(Up);
        EXPECT_EQ(Field(), c.afterUp);
    }
}

TEST_F(CounterWindowTest, MultiByteThousandsSeparatorIsDropped) {
    system->SetThousandSeparator("\u00A0"); // the no-break space of a Ukrainian locale
    Click(Up);
    headless->SetText(*Form1->Edit1, "1\u00A05");
    Click(Up);
    EXPECT_EQ(Field(), "16");
    headless->SetText(*Form1->Edit1, "1\xA0"
                                     "5"); // the separator's last byte alone is not it
    Click(Up);
    EXPECT_EQ(Field(), "17");
}

TEST_F(CounterWindowTest, LimitsStillRunTheHandler) {
    Click(Up);
    headless->SetText(*Form1->Edit1, "30");
    Click(Up);
    EXPECT_EQ(Field(), "30");
    Form1->Label1->SetCaption("stale");
    Click(Up);
    EXPECT_EQ(Caption(), "Третій десяток");

    headless->SetText(*Form1->Edit1, "0");
    Click(Down);
    Form1->Label1->SetCaption("stale");
    Click(Down);
    EXPECT_EQ(Field(), "0");
    EXPECT_EQ(Caption(), "Перший десяток");
}

TEST_F(CounterWindowTest, CaptionsSetFromOutsideReachTheCore) {
    headless->SetText(*Form1, "Renamed");
    EXPECT_EQ(Form1->Caption(), "Renamed");
    headless->SetText(*Form1->Label1, "Десять"); // another program sets the caption's text
    EXPECT_EQ(Caption(), "Десять");
    EXPECT_EQ(Form1->Label1->BoundsRect(),
              TRect::FromBounds(125, 89, 6 * headless::HeadlessSystem::CharWidth,
                                headless::HeadlessSystem::LineHeight))
        << "the caption fits its new text and keeps its corner";
}

TEST_F(CounterWindowTest, FormMovedFromOutsideTakesItsNewPlace) {
    const TRect before = Form1->BoundsRect();
    const TRect moved = before.Offset({300, 200});
    headless->Move(*Form1, moved);
    EXPECT_EQ(Form1->BoundsRect(), moved);
}

TEST_F(HeadlessTest, SpinControlDisabledBeforeTheFormIsShownGetsADisabledWindow) {
    Application->CreateForm(Form1);
    Form1->UpDown1->SetEnabled(false);
    Form1->Show();
    ASSERT_NE(headless->StateOf(*Form1->UpDown1), nullptr);
    EXPECT_FALSE(headless->StateOf(*Form1->UpDown1)->enabled);
}

TEST_F(CounterWindowTest, EveryClickTiesAgainSoTheFieldNeverKeepsUnreadableText) {
    Click(Up);
    headless->SetText(*Form1->Edit1, "30");
    Click(Up);
    headless->SetText(*Form1->Edit1, "abc");
    Click(Up); // at the limit: the step changes nothing, the handler's tie rewrites the field
    EXPECT_EQ(Field(), "30");
    EXPECT_EQ(Caption(), "Третій десяток");
    EXPECT_TRUE(system->MessageBoxes().empty());
}

TEST_F(CounterWindowTest, ThousandsSeparatorIsReadOnceAndAgainWhenTheSettingsChange) {
    for (int i = 0; i < 5; ++i)
        Click(Up);
    EXPECT_EQ(system->ThousandSeparatorReads(), 1);
    system->SetThousandSeparator(".");
    headless->ChangeSettings();
    headless->SetText(*Form1->Edit1, "1.5");
    Click(Up);
    EXPECT_EQ(Field(), "16");
    EXPECT_EQ(system->ThousandSeparatorReads(), 2);
}

TEST_F(CounterWindowTest, UnreadableLocaleIsNoHandlerError) {
    system->SetLocaleReadable(false);
    Click(Up);
    Click(Up);
    EXPECT_EQ(Field(), "3");
    EXPECT_TRUE(system->MessageBoxes().empty());
    system->SetLocaleReadable(true); // read again once it can be
    headless->SetText(*Form1->Edit1, "1,5");
    Click(Up);
    EXPECT_EQ(Field(), "16");
}

// ---- Holding a button -----------------------------------------------------------------------

class HoldTest : public CounterWindowTest {
  protected:
    HoldTest() {
        Click(Up); // tie first, so the control stays put
        headless->SetText(*Form1->Edit1, "0");
        Click(Down); // position 0
        headless->MovePointerToButton(*Form1->UpDown1, Up);
        headless->Press();
    }
    int Position() const { return Form1->UpDown1->Position(); }
};

TEST_F(HoldTest, RepeatsFollowTheShrinkingSchedule) {
    // Time after the press -> steps so far. Repeats fall at 300, 575, 825, 1050, 1250, 1425,
    // 1575, 1700, 1800, 1900, 2000 ms.
    const struct {
        std::chrono::milliseconds at;
        int steps;
    } table[] = {{299ms, 0},  {300ms, 1},  {574ms, 1},   {575ms, 2},   {825ms, 3},
                 {1050ms, 4}, {1250ms, 5}, {1425ms, 6},  {1575ms, 7},  {1700ms, 8},
                 {1799ms, 8}, {1800ms, 9}, {1900ms, 10}, {2000ms, 11}, {2299ms, 13}};
    auto elapsed = 0ms;
    for (const auto& row : table) {
        headless->Advance(row.at - elapsed);
        elapsed = row.at;
        EXPECT_EQ(Position(), row.steps) << "at " << row.at.count() << " ms";
        EXPECT_EQ(RepeatSchedule::RepeatsWithin(row.at), row.steps);
    }
    headless->Release();
    EXPECT_EQ(Position(), 14) << "the release over the button steps once more";
    headless->Advance(1000ms);
    EXPECT_EQ(Position(), 14) << "no repeats after the release";
    EXPECT_EQ(headless->ActiveTimers(), 0);
}

TEST_F(HoldTest, PointerOutsidePausesSteppingAndShortening) {
    headless->Advance(575ms); // two repeats: the next gap is 250 ms
    ASSERT_EQ(Position(), 2);
    const TPoint inside = headless->Pointer();
    headless->MovePointer({inside.X + 200, inside.Y});
    headless->Advance(2000ms);
    EXPECT_EQ(Position(), 2) << "no steps while outside";
    headless->MovePointer(inside);
    // Outside, the timer kept ticking every 250 ms (at 825, 1075, ... 2575); the gaps resume
    // unshortened: the next repeat is at 2825, then 3050.
    headless->Advance(2825ms - 2575ms);
    EXPECT_EQ(Position(), 3);
    headless->Advance(225ms);
    EXPECT_EQ(Position(), 4);
}

TEST_F(HoldTest, RectangleIsTheOneSavedAtThePress) {
    // The last pixel row of the button still counts; the one below it does not.
    const TRect r = Form1->UpDown1->ButtonRect(Up);
    headless->MovePointerTo(*Form1->UpDown1, {r.Left, r.Bottom - 1});
    headless->Advance(300ms);
    EXPECT_EQ(Position(), 1);
    headless->MovePointerTo(*Form1->UpDown1, {r.Right, r.Top});
    headless->Advance(275ms);
    EXPECT_EQ(Position(), 1);
    // Moving the control does not move the saved rectangle.
    headless->MovePointerToButton(*Form1->UpDown1, Up);
    const TPoint p = headless->Pointer();
    Form1->Edit1->SetLeft(10); // the tied control follows the field away from the pointer
    headless->Advance(275ms);
    EXPECT_EQ(Position(), 2);
    // The release is no longer over the button: no final step.
    headless->MovePointer(p);
    headless->Release();
    EXPECT_EQ(Position(), 2);
}

TEST_F(HoldTest, UnreadablePointerCountsAsOutside) {
    headless->Advance(300ms);
    ASSERT_EQ(Position(), 1);
    system->SetPointerReadable(false); // the repeats at 575, 850 and 1125 ms cannot see it
    headless->Advance(1000ms);
    EXPECT_EQ(Position(), 1);
    EXPECT_TRUE(system->MessageBoxes().empty());
    system->SetPointerReadable(true);
    headless->Advance(100ms); // the gap stayed 275 ms: the next repeat, at 1400 ms, steps
    EXPECT_EQ(Position(), 2);
}

TEST_F(HoldTest, SlowHandlerIsFollowedByAFullGapNotABurst) {
    // Each step's handler keeps the thread for 400 ms, longer than any gap. The repeat after a
    // step comes one full gap after the handler's end: at 300 (busy to 700), 975 (to 1375), 1625
    // (to 2025) ms, never the moment the handler returns.
    Form1->UpDown1->OnClick = [this](TObject* sender, TUDBtnType button) {
        Form1->UpDown1Click(sender, button);
        headless->Spend(400ms);
    };
    const struct {
        std::chrono::milliseconds at;
        int steps;
    } table[] = {{300ms, 1}, {974ms, 1}, {975ms, 2}, {1624ms, 2}, {1625ms, 3}};
    for (const auto& row : table) {
        if (headless->Now() < row.at) headless->Advance(row.at - headless->Now());
        EXPECT_EQ(Position(), row.steps) << "at " << row.at.count() << " ms";
    }
}

TEST_F(CounterWindowTest, SlowHandlerAtADoubleClickDelaysTheFirstRepeat) {
    Click(Up);
    headless->SetText(*Form1->Edit1, "5");
    Click(Up);
    Form1->UpDown1->OnClick = [this](TObject* sender, TUDBtnType button) {
        Form1->UpDown1Click(sender, button);
        headless->Spend(400ms);
    };
    headless->Press(); // the double click's second press steps at once and is busy until 400 ms
    EXPECT_EQ(Field(), "7");
    headless->Advance(1ms);
    EXPECT_EQ(Field(), "7") << "no repeat the moment the handler returns";
    headless->Advance(699ms - headless->Now());
    EXPECT_EQ(Field(), "7");
    headless->Advance(1ms);
    EXPECT_EQ(Field(), "8") << "the first repeat comes 300 ms after the handler's end";
    headless->Release();
}

TEST_F(HoldTest, ReleasedAwayFromTheButtonGivesNoFinalStep) {
    headless->Advance(300ms);
    headless->MovePointer({0, 0});
    headless->Release();
    EXPECT_EQ(Position(), 1);
    headless->Advance(1000ms);
    EXPECT_EQ(Position(), 1);
}

TEST_F(CounterWindowTest, DoubleClickGivesTwoSteps) {
    Click(Up);
    headless->SetText(*Form1->Edit1, "5");
    Click(Up);
    Click(Up); // the second press is a double click: it steps at once, its release does not
    EXPECT_EQ(Field(), "7");
    headless->Advance(100ms);
    Click(Up); // a third press is an ordinary press again
    EXPECT_EQ(Field(), "8");
    headless->Advance(600ms);
    Click(Up);
    headless->Advance(501ms);
    Click(Up); // too late for a double click
    EXPECT_EQ(Field(), "10");
}

TEST_F(CounterWindowTest, DoubleClickHeldRepeats) {
    Click(Up);
    headless->SetText(*Form1->Edit1, "5");
    Click(Up);
    headless->Press();
    EXPECT_EQ(Field(), "7");
    headless->Advance(300ms);
    EXPECT_EQ(Field(), "8");
    headless->Release();
    EXPECT_EQ(Field(), "8");
}

// ---- Keys -----------------------------------------------------------------------------------

TEST_F(CounterWindowTest, ArrowKeysActOnlyOnceTiedAndWithoutModifiers) {
    EXPECT_TRUE(headless->PressKey(Key::Up)) << "before the first click the field sees the key";
    EXPECT_EQ(Form1->UpDown1->Position(), 1);
    EXPECT_EQ(Field(), "");

    Click(Up);
    EXPECT_FALSE(headless->PressKey(Key::Up)) << "tied: the spin control takes the key";
    EXPECT_EQ(Field(), "3");
    EXPECT_FALSE(headless->PressKey(Key::Down));
    EXPECT_FALSE(headless->PressKey(Key::Down));
    EXPECT_EQ(Field(), "1");
    EXPECT_EQ(Caption(), "Перший десяток");

    for (Modifiers m : {Modifiers::Shift, Modifiers::Ctrl, Modifiers::Alt, Modifiers::LeftWin,
                        Modifiers::Shift | Modifiers::Ctrl}) {
        EXPECT_TRUE(headless->PressKey(Key::Up, m));
        EXPECT_EQ(Field(), "1");
    }
    // Left and Right belong to the field with the vertical orientation.
    EXPECT_TRUE(headless->PressKey(Key::Right));
    EXPECT_TRUE(headless->PressKey(Key::Left));
    EXPECT_EQ(Field(), "1");
    EXPECT_EQ(headless->StateOf(*Form1->Edit1)->keysSeen.size(), 8u);
}

TEST_F(CounterWindowTest, KeysReadTypedDigits) {
    Click(Up);
    headless->SetText(*Form1->Edit1, "19");
    headless->PressKey(Key::Up);
    EXPECT_EQ(Field(), "20");
    headless->PressKey(Key::Up);
    EXPECT_EQ(Caption(), "Третій десяток");
}

// ---- Texts a window cannot hold as given ---------------------------------------------------

// The core holds what its window can show: a text cut at its first NUL, U+FFFD for bytes that
// are no UTF-8; the window is given exactly that.
TEST_F(CounterWindowTest, ATextSetByCodeIsHeldAsItsWindowShowsIt) {
    using namespace std::string_literals;
    const struct {
        std::string given;
        std::string held;
    } texts[] = {{"12\0"
                  "345"s,
                  "12"},
                 {"\xFF"
                  "5",
                  "\uFFFD"
                  "5"}};
    for (const auto& t : texts) {
        Form1->Edit1->SetText(t.given);
        EXPECT_EQ(Field(), t.held);
        EXPECT_EQ(headless->StateOf(*Form1->Edit1)->text, t.held);
        Form1->Label1->SetCaption(t.given);
        EXPECT_EQ(Caption(), t.held);
        EXPECT_EQ(headless->StateOf(*Form1->Label1)->text, t.held);
        Form1->SetCaption(t.given);
        EXPECT_EQ(Form1->Caption(), t.held);
        EXPECT_EQ(headless->StateOf(*Form1)->text, t.held);
    }
}

// ---- The press owns the mouse -------------------------------------------------------------

TEST_F(CounterWindowTest, APressTakesTheMouseAndItsEndGivesItBack) {
    headless->MovePointerToButton(*Form1->UpDown1, TUDBtnType::btNext);
    headless->Press();
    EXPECT_EQ(headless->MouseCapture(), Form1->UpDown1);
    headless->Release();
    EXPECT_EQ(headless->MouseCapture(), nullptr);
    headless->Press();
    Form1->UpDown1->SetEnabled(false); // ends the press
    EXPECT_EQ(headless->MouseCapture(), nullptr);
    headless->Press();
    EXPECT_EQ(headless->MouseCapture(), nullptr) << "a disabled spin control starts no press";
    headless->Release();
}
