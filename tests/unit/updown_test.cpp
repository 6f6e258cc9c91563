// The spin control's settings, tie and press on their own, beyond what the counter window uses.
#include "brisk/errors.h"
#include "brisk/repeat_schedule.h"
#include "fixture.h"

using namespace brisk;
using namespace std::chrono_literals;

// Gives each test a fresh, shown form with a spin control and an edit field that are siblings but
// not yet tied. Tests change the control through its setters and Step, or through the headless
// platform's pointer, keys and clock, then compare the position, the field's text and the click
// count. Once tied, a step starts from the number in the field and writes the new one back. The
// form owns both controls, so the raw pointers are good only until a test destroys the control
// behind them.
class UpDownTest : public HeadlessTest {
  protected:
    UpDownTest() : form(nullptr) {
        upDown = &form.CreateOwned<TUpDown>();
        upDown->SetName("UpDown1");
        upDown->SetParent(&form);
        edit = &form.CreateOwned<TEdit>();
        edit->SetName("Edit1");
        edit->SetParent(&form);
        // The placement tests work from these numbers: the field spans 100 to 180 across and 50 to
        // 70 down.
        edit->SetBounds(100, 50, 80, 20);
        upDown->SetBounds(10, 10, 20, 40);
        upDown->OnClick = [this](TObject*, TUDBtnType) { ++clicks; };
        form.Show();
    }
    TForm form;
    TUpDown* upDown;
    TEdit* edit;
    int clicks = 0;
};

TEST_F(UpDownTest, StepsWithinTheLimitsAndWraps) {
    // Wrapping works modulo the number of values in the range. From 0 to 30 there are 31, so 28 +
    // 5 = 33 gives 2, 2 - 5 = -3 gives 28, and 10 + 100 = 110 gives 17 after three rounds. Over
    // the full 65536 values INT32_MAX amounts to -1, hence 32766. A negative increment turns the
    // direction round, so btNext by -3 goes from 0 to -3.
    const struct {
        std::int16_t min, max, from;
        std::int32_t increment;
        bool wrap;
        TUDBtnType button;
        std::int16_t to;
    } cases[] = {
        {0, 30, 29, 1, false, TUDBtnType::btNext, 30},
        {0, 30, 30, 1, false, TUDBtnType::btNext, 30},
        {0, 30, 0, 1, false, TUDBtnType::btPrev, 0},
        {0, 30, 30, 1, true, TUDBtnType::btNext, 0},
        {0, 30, 0, 1, true, TUDBtnType::btPrev, 30},
        {0, 30, 28, 5, false, TUDBtnType::btNext, 30},
        {0, 30, 28, 5, true, TUDBtnType::btNext, 2},
        {0, 30, 2, 5, true, TUDBtnType::btPrev, 28},
        {0, 30, 10, 100, true, TUDBtnType::btNext, 17}, // wraps more than once, stays inside
        {-32768, 32767, 32767, INT32_MAX, false, TUDBtnType::btNext, 32767},
        {-32768, 32767, -32768, INT32_MAX, false, TUDBtnType::btPrev, -32768},
        {-32768, 32767, 32767, INT32_MAX, true, TUDBtnType::btNext, 32766},
        {-5, 5, 0, INT32_MIN, true, TUDBtnType::btNext, -2},
        {-5, 5, 0, -3, false, TUDBtnType::btNext, -3},
    };
    for (const auto& c : cases) {
        // The limits are opened fully first, because the previous row's limits would otherwise
        // clamp the new starting position. Narrowing them afterwards moves nothing, since each row
        // starts inside its own limits.
        upDown->SetMin(-32768);
        upDown->SetMax(32767);
        upDown->SetPosition(c.from);
        upDown->SetMin(c.min);
        upDown->SetMax(c.max);
        upDown->SetIncrement(c.increment);
        upDown->SetWrap(c.wrap);
        // The count runs on through all rows, so each one is measured against its own start. It
        // must grow even when the position is already at its limit and stays put.
        const int before = clicks;
        upDown->Step(c.button);
        EXPECT_EQ(upDown->Position(), c.to) << c.from << " by " << c.increment;
        EXPECT_GE(upDown->Position(), c.min);
        EXPECT_LE(upDown->Position(), c.max);
        EXPECT_EQ(clicks, before + 1) << "OnClick fires on every step";
    }
}

TEST_F(UpDownTest, LimitsPullThePosition) {
    upDown->SetPosition(50);
    upDown->SetMax(40);
    EXPECT_EQ(upDown->Position(), 40);
    upDown->SetMin(60);
    EXPECT_EQ(upDown->Position(), 60) << "a minimum above the position pulls it, past the maximum";
    upDown->SetMax(50);
    EXPECT_EQ(upDown->Position(), 50) << "a maximum below the position pulls it, past the minimum";
    // With the limits crossed, a position set by code lands on the minimum; up gives the
    // maximum and down the minimum.
    upDown->SetPosition(55);
    EXPECT_EQ(upDown->Position(), 60);
    // Up from 60 would be 61, above the maximum of 50, so it lands on 50. Down from there would be
    // 49, below the minimum of 60, so it lands on 60.
    upDown->Step(TUDBtnType::btNext);
    EXPECT_EQ(upDown->Position(), 50);
    upDown->Step(TUDBtnType::btPrev);
    EXPECT_EQ(upDown->Position(), 60);
    upDown->Step(TUDBtnType::btPrev);
    EXPECT_EQ(upDown->Position(), 60) << "down from the minimum, above the maximum, stays there";
    // With the minimum back at 0 the limits are no longer crossed, and ordinary clamping returns:
    // 500 becomes 50.
    upDown->SetMin(0);
    upDown->SetPosition(500);
    EXPECT_EQ(upDown->Position(), 50);
}

TEST_F(UpDownTest, ChangingHandlersMayForbidTheChange) {
    std::vector<std::string> calls;
    bool allowEx = true;
    upDown->OnChanging = [&](TObject*, bool&) { calls.push_back("changing"); };
    // The handler is given the position the step would lead to, not the current one: 1 for the
    // step up from 0, then 0 for the step down from 1.
    upDown->OnChangingEx = [&](TObject*, bool& allow, std::int16_t value, TUpDownDirection d) {
        calls.push_back("ex " + std::to_string(value) +
                        (d == TUpDownDirection::updUp ? " up" : " down"));
        allow = allowEx;
    };
    upDown->Step(TUDBtnType::btNext);
    EXPECT_EQ(upDown->Position(), 1);
    allowEx = false;
    upDown->Step(TUDBtnType::btPrev);
    EXPECT_EQ(upDown->Position(), 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"changing", "ex 1 up", "changing", "ex 0 down"}));
    // The refused step counts too: OnClick reports the click, not a change of position.
    EXPECT_EQ(clicks, 2);
}

TEST_F(UpDownTest, ChangeForbiddenByOnChangingStaysForbidden) {
    // One refusal is enough: the later handler's true must not bring the change back. The test
    // holds whether or not that handler is still asked.
    upDown->OnChanging = [](TObject*, bool& allow) { allow = false; };
    upDown->OnChangingEx = [](TObject*, bool& allow, std::int16_t, TUpDownDirection) {
        allow = true;
    };
    upDown->Step(TUDBtnType::btNext);
    EXPECT_EQ(upDown->Position(), 0);
    EXPECT_EQ(clicks, 1);
}

// Left and right keep the control's width and take the field's height; top and bottom keep its
// height and take the field's width of 80. Right starts at 100 + 80 = 180, left at 100 - 20 = 80,
// top at 50 - 20 = 30 and bottom at 50 + 20 = 70.
TEST_F(UpDownTest, TyingPlacesTheControlByAlignment) {
    const struct {
        TUDAlignButton align;
        TRect placed;
    } cases[] = {
        {TUDAlignButton::udRight, TRect::FromBounds(180, 50, 20, 20)},
        {TUDAlignButton::udLeft, TRect::FromBounds(80, 50, 20, 20)},
        {TUDAlignButton::udTop, TRect::FromBounds(100, 30, 80, 20)},
        {TUDAlignButton::udBottom, TRect::FromBounds(100, 70, 80, 20)},
    };
    for (const auto& c : cases) {
        // Untying comes first so that the size can be reset on a free control. Without the reset,
        // the width of 80 taken for the top placement would carry over into the next row.
        upDown->SetAssociate(nullptr);
        upDown->SetBounds(10, 10, 20, 20);
        upDown->SetAlignButton(c.align);
        upDown->SetAssociate(edit);
        EXPECT_EQ(upDown->BoundsRect(), c.placed);
    }
}

TEST_F(UpDownTest, TyingWritesThePositionWithSeparators) {
    system->SetThousandSeparator("\u00A0");
    // The maximum goes up before the position is set, because a position is clamped to the limits
    // in force at that moment.
    upDown->SetMax(30000);
    upDown->SetPosition(12345);
    // On tying, the control's position wins over whatever the field holds, so this text must be
    // gone afterwards.
    edit->SetText("junk");
    upDown->SetAssociate(edit);
    EXPECT_EQ(edit->Text(), "12\u00A0345");
    upDown->SetThousands(false);
    EXPECT_EQ(edit->Text(), "12345");
    upDown->Step(TUDBtnType::btNext);
    EXPECT_EQ(edit->Text(), "12346");
}

TEST_F(UpDownTest, FieldIsReadTheSameWayWhateverItShows) {
    upDown->SetMax(30000);
    upDown->SetThousands(false);
    upDown->SetAssociate(edit);
    // The step starts from what the field shows, not from the position held before: 1,234 is read
    // as 1234 and becomes 1235.
    headless->SetText(*edit, "1,234"); // the separator is dropped even when the control writes none
    upDown->Step(TUDBtnType::btNext);
    EXPECT_EQ(edit->Text(), "1235");

    // The position is already 1235, so with this maximum a step up has nowhere to go.
    upDown->SetMax(1235);
    headless->SetText(*edit, "abc"); // at the limit nothing changes, so nothing is written
    upDown->Step(TUDBtnType::btNext);
    EXPECT_EQ(edit->Text(), "abc");
}

TEST_F(UpDownTest, TiedControlFollowsTheField) {
    upDown->SetAssociate(edit);
    edit->SetBounds(5, 6, 50, 30);
    // The new left edge is 5 + 50 = 55. The control keeps its width of 20 and takes the field's
    // height of 30.
    EXPECT_EQ(upDown->BoundsRect(), TRect::FromBounds(55, 6, 20, 30));
    edit->SetEnabled(false);
    EXPECT_FALSE(upDown->Enabled());
    edit->SetVisible(false);
    EXPECT_FALSE(upDown->Visible());
    edit->SetEnabled(true);
    edit->SetVisible(true);
    EXPECT_TRUE(upDown->Enabled() && upDown->Visible());

    // The edit pointer is dead after this call. The control must have dropped its own reference,
    // as the next step would otherwise write to a destroyed field.
    form.DestroyOwned(*edit);
    EXPECT_EQ(upDown->Associate(), nullptr) << "the tie goes with the field";
    upDown->Step(TUDBtnType::btNext);
    EXPECT_EQ(upDown->Position(), 1);
}

// What someone other than the core changes in the field's window (another program moves or hides
// it, a person types) reaches the core through its entry points: the tie follows as it follows the
// core's own changes, and the field's window is not told again what it already shows.
TEST_F(UpDownTest, TiedControlFollowsChangesMadeOnScreen) {
    upDown->SetAssociate(edit);
    // Both are references, so later checks read each window's state as it stands then; copies
    // would stay at the values from before the changes.
    const auto& field = *headless->StateOf(*edit);
    const auto& spin = *headless->StateOf(*upDown);
    // Taken after the tie, which writes the position into the field and would otherwise count as
    // an echo.
    const int fieldUpdates = field.updates;

    headless->Move(*edit, TRect::FromBounds(5, 6, 50, 30));
    EXPECT_EQ(edit->BoundsRect(), TRect::FromBounds(5, 6, 50, 30));
    EXPECT_EQ(upDown->BoundsRect(), TRect::FromBounds(55, 6, 20, 30));
    EXPECT_EQ(spin.bounds, upDown->BoundsRect()) << "the spin control's window follows";
    headless->Enable(*edit, false);
    EXPECT_FALSE(edit->Enabled());
    EXPECT_FALSE(upDown->Enabled());
    EXPECT_FALSE(spin.enabled);
    headless->Show(*edit, false);
    EXPECT_FALSE(edit->Visible());
    EXPECT_FALSE(upDown->Visible());
    EXPECT_FALSE(spin.visible);
    headless->Enable(*edit, true);
    headless->Show(*edit, true);
    EXPECT_TRUE(upDown->Enabled() && upDown->Visible() && spin.enabled && spin.visible);
    EXPECT_EQ(field.updates, fieldUpdates) << "nothing echoed back to the field's window";

    headless->SetText(*edit, "7");
    EXPECT_EQ(edit->Text(), "7");
    upDown->Step(TUDBtnType::btNext);
    EXPECT_EQ(upDown->Position(), 8);
    EXPECT_EQ(field.text, "8");
    EXPECT_EQ(field.updates, fieldUpdates + 1) << "the step's new text, written once";
}

TEST_F(UpDownTest, RetyingDropsTheOldTieFirst) {
    auto& other = form.CreateOwned<TEdit>();
    other.SetParent(&form);
    upDown->SetAssociate(edit);
    upDown->SetAssociate(&other);
    // Moving the old field must leave the control at the right edge of the new one.
    edit->SetLeft(0);
    EXPECT_EQ(upDown->Left(), other.Left() + other.Width()) << "no longer follows the old field";
    edit->SetEnabled(false);
    EXPECT_TRUE(upDown->Enabled()) << "nor takes its enabled state";
    headless->Focus(*edit);
    EXPECT_TRUE(headless->PressKey(Key::Up)) << "the old field's keys are its own again";
}

TEST_F(UpDownTest, TieIsMadeOnlyWithASiblingThatIsNoSpinControl) {
    TForm elsewhere(nullptr);
    auto& stranger = elsewhere.CreateOwned<TEdit>();
    stranger.SetParent(&elsewhere);
    // An unsuitable partner is refused quietly: the tie stays empty and nothing is thrown, unlike
    // a field that another spin control already holds.
    upDown->SetAssociate(&stranger);
    EXPECT_EQ(upDown->Associate(), nullptr);

    auto& spin = form.CreateOwned<TUpDown>();
    spin.SetParent(&form);
    upDown->SetAssociate(&spin);
    EXPECT_EQ(upDown->Associate(), nullptr);
}

TEST_F(UpDownTest, FieldTiedToAnotherSpinControlIsAnError) {
    auto& second = form.CreateOwned<TUpDown>();
    second.SetName("UpDown2");
    second.SetParent(&form);
    upDown->SetAssociate(edit);
    try {
        second.SetAssociate(edit);
        FAIL();
    } catch (const InvalidOperation& e) {
        EXPECT_STREQ(e.what(), "Edit1 is already associated with UpDown1");
    }
    // The failed attempt must leave the first tie as it was.
    EXPECT_EQ(upDown->Associate(), edit);
}

TEST_F(UpDownTest, HorizontalControlTakesLeftAndRight) {
    upDown->SetOrientation(TUDOrientation::udHorizontal);
    // Of 41 columns each button gets 20, and column 20 between them belongs to neither. This is
    // checked before tying, which would give the control new bounds.
    upDown->SetBounds(0, 0, 41, 20);
    EXPECT_EQ(upDown->ButtonRect(TUDBtnType::btPrev), (TRect{0, 0, 20, 20}));
    EXPECT_EQ(upDown->ButtonRect(TUDBtnType::btNext), (TRect{21, 0, 41, 20}));
    upDown->SetAssociate(edit);
    headless->Focus(*edit);
    // PressKey returns false when the spin control has used the key and true when it is left to
    // the field. Here Right steps, while Up passes through and leaves the position at 1.
    EXPECT_FALSE(headless->PressKey(Key::Right));
    EXPECT_TRUE(headless->PressKey(Key::Up));
    EXPECT_EQ(upDown->Position(), 1);
    upDown->SetArrowKeys(false);
    EXPECT_TRUE(headless->PressKey(Key::Right));
    EXPECT_EQ(upDown->Position(), 1);
}

TEST_F(UpDownTest, ButtonsSplitAnOddHeightAroundAMiddleRow) {
    // Half of 91 rounds down to 45, so row 45 is left over in the middle. Right and bottom edges
    // are exclusive: x = 41 is still inside a button and x = 42 is not.
    upDown->SetBounds(0, 0, 42, 91);
    EXPECT_EQ(upDown->ButtonRect(TUDBtnType::btNext), (TRect{0, 0, 42, 45}));
    EXPECT_EQ(upDown->ButtonRect(TUDBtnType::btPrev), (TRect{0, 46, 42, 91}));
    EXPECT_EQ(upDown->ButtonAt({0, 45}), std::nullopt);
    EXPECT_EQ(upDown->ButtonAt({41, 44}), TUDBtnType::btNext);
    EXPECT_EQ(upDown->ButtonAt({0, 46}), TUDBtnType::btPrev);
    EXPECT_EQ(upDown->ButtonAt({42, 46}), std::nullopt);
}

// Every way a press can end stops the repeat.
TEST_F(UpDownTest, EveryEndOfAPressStopsTheRepeat) {
    const std::pair<const char*, std::function<void()>> ends[] = {
        {"capture lost", [&] { headless->LoseCapture(); }},
        {"disabled", [&] { upDown->SetEnabled(false); }},
        {"hidden", [&] { upDown->SetVisible(false); }},
        {"window hidden", [&] { form.Hide(); }},
        {"cancel mode", [&] { form.ModeCancelledBySystem(); }},
        {"window minimised", [&] { headless->Minimise(form); }},
        {"another window activated", [&] { headless->ActivateAnother(form); }},
    };
    for (const auto& [name, end] : ends) {
        SCOPED_TRACE(name);
        // Undoes whatever the previous round did. A control left disabled or hidden, or a form
        // left hidden or minimised, would not take the next press.
        upDown->SetEnabled(true);
        upDown->SetVisible(true);
        form.Show();
        headless->Restore(form); // a minimised form takes no press
        upDown->SetPosition(0);
        headless->MovePointerToButton(*upDown, TUDBtnType::btNext);
        headless->Press();
        // Long enough for exactly one repeat. The assertion that follows proves the press was
        // live, since otherwise an unchanged position at the end would show nothing.
        headless->Advance(300ms);
        ASSERT_EQ(upDown->Position(), 1);
        end();
        EXPECT_EQ(upDown->PressedButton(), std::nullopt);
        EXPECT_EQ(headless->ActiveTimers(), 0);
        // A repeat still running would step many times in this span. The late release must not
        // step either, as the press is already over.
        headless->Advance(2000ms);
        headless->Release();
        EXPECT_EQ(upDown->Position(), 1);
    }
}

TEST_F(UpDownTest, ProgramWakesOnlyForRepeatsOfAHold) {
    // Leaves room for all the repeats; a position stopped by the maximum would no longer match
    // their number.
    upDown->SetMax(1000);
    headless->Advance(60s);
    EXPECT_EQ(headless->WakeUps(), 0) << "idle";
    headless->MovePointerToButton(*upDown, TUDBtnType::btNext);
    headless->Press();
    headless->Advance(3000ms);
    const long long repeats = RepeatSchedule::RepeatsWithin(3000ms);
    EXPECT_EQ(headless->WakeUps(), repeats);
    // Holding adds one step for each repeat and none for the press itself.
    EXPECT_EQ(upDown->Position(), repeats);
    headless->Release();
    headless->Advance(60s);
    EXPECT_EQ(headless->WakeUps(), repeats) << "idle after the release";
}

TEST_F(UpDownTest, DestroyedWhileHeldLeavesNoTimer) {
    headless->MovePointerToButton(*upDown, TUDBtnType::btNext);
    headless->Press();
    // The control goes in the middle of its press, so its repeat timer must go with it. The clock
    // and the release that follow must reach nothing, and upDown may not be used again.
    form.DestroyOwned(*upDown);
    EXPECT_EQ(headless->ActiveTimers(), 0);
    headless->Advance(1000ms);
    headless->Release();
}

TEST_F(UpDownTest, HandlerThatEndsThePressStopsTheRepeat) {
    // Takes the place of the fixture's counting handler. It runs during the repeat's own step, so
    // the timer must not be armed again once the handler has disabled the control.
    upDown->OnClick = [this](TObject*, TUDBtnType) { upDown->SetEnabled(false); };
    headless->MovePointerToButton(*upDown, TUDBtnType::btNext);
    headless->Press();
    headless->Advance(300ms);
    EXPECT_EQ(upDown->Position(), 1);
    EXPECT_EQ(headless->ActiveTimers(), 0);
}

TEST_F(UpDownTest, ReleaseOfAnyMouseButtonEndsThePress) {
    for (TMouseButton released :
         {TMouseButton::mbLeft, TMouseButton::mbRight, TMouseButton::mbMiddle,
          TMouseButton::mbExtra1, TMouseButton::mbExtra2}) {
        upDown->SetPosition(0);
        headless->Advance(1000ms); // no double click
        headless->MovePointerToButton(*upDown, TUDBtnType::btNext);
        headless->Press();
        // The release comes before the first repeat is due, so the single step counted below is
        // the release's own.
        headless->Release(released);
        EXPECT_EQ(upDown->PressedButton(), std::nullopt);
        EXPECT_EQ(headless->ActiveTimers(), 0);
        EXPECT_EQ(upDown->Position(), 1) << "the release over the button steps";
    }
}

TEST_F(UpDownTest, OtherMouseButtonsDoNotPressButReleaseEnds) {
    headless->MovePointerToButton(*upDown, TUDBtnType::btNext);
    // The right button starts no press, so its release has nothing to end and does not step.
    headless->Press(TMouseButton::mbRight);
    headless->Release(TMouseButton::mbRight);
    EXPECT_EQ(upDown->Position(), 0);
    headless->Press();
    headless->Release(TMouseButton::mbRight); // any button's release ends the press (and steps)
    EXPECT_EQ(upDown->Position(), 1);
    EXPECT_EQ(headless->ActiveTimers(), 0);
}

TEST_F(UpDownTest, DisabledControlIgnoresPressesAndKeys) {
    upDown->SetAssociate(edit);
    // Only the spin control is disabled; the field stays enabled and keeps the focus, so the key
    // goes to the field instead of stepping.
    upDown->SetEnabled(false);
    headless->Click(*upDown, TUDBtnType::btNext);
    headless->Focus(*edit);
    EXPECT_TRUE(headless->PressKey(Key::Up));
    EXPECT_EQ(upDown->Position(), 0);
}
