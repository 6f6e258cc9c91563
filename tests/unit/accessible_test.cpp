// What the controls tell assistive technology: the counter window's spin control in full (its
// element, its two buttons, their states, default actions, hit testing, navigation and the
// announcements), and the roles of the other controls.
#include "fixture.h"

#include <utility>

using namespace brisk;
using namespace std::chrono_literals;
using Announcement = headless::PeerState::Announcement;

namespace {

// The numbers name a button among the spin control's accessible elements; the tables below pair 1
// with the Up button and 2 with Down, while 3 and -1 name nothing.
constexpr AccessibleChild Increase = 1;
constexpr AccessibleChild Decrease = 2;

// An empty answer becomes an exception, because dereferencing it would be undefined; GoogleTest
// reports the exception, with the child's number, as a failure of the running test.
AccessibleElement Describe(const TControl& control, AccessibleChild child = AccessibleSelf) {
    auto element = control.DescribeAccessible(child);
    if (!element) throw std::logic_error("no element " + std::to_string(child));
    return *element;
}

} // namespace

// Works on the counter window of the base fixture. Its program's click handler ties the spin
// control to Edit1, so many tests begin with Click(Up) to reach the tied state and the value 2.
class AccessibleTest : public CounterWindowTest {
  protected:
    TUpDown& spin() const { return *Form1->UpDown1; }
    AccessibleElement Spin(AccessibleChild child = AccessibleSelf) const {
        return Describe(spin(), child);
    }
    // The action is asked for through the headless back end rather than on the control; the result
    // tells whether it was carried out, and a refused one gives false.
    bool Act(AccessibleChild child) { return headless->DoDefaultAction(spin(), child); }
    // Hands over what was announced for the spin control since the last call and leaves the list
    // empty. StateOf gives a read-only view, hence the cast. Tests call it once and drop the
    // result to discard what their preparation announced.
    std::vector<Announcement> TakeAnnouncements() {
        auto& recorded = const_cast<headless::PeerState*>(headless->StateOf(spin()))->announcements;
        return std::exchange(recorded, {});
    }
    // The button's rectangle is relative to the control, so it is shifted by the control's origin
    // on the screen. Both are read at each call, so the result follows a control that has moved.
    TRect ScreenRectOf(TUDBtnType button) const {
        return spin().ButtonRect(button).Offset(spin().ClientToScreen({0, 0}));
    }
};

TEST_F(AccessibleTest, TheSpinControlIsASpinButtonWithItsValueAndLimits) {
    const AccessibleElement e = Spin();
    EXPECT_EQ(e.Role, AccessibleRole::SpinButton);
    EXPECT_EQ(e.Name, "UpDown1");
    EXPECT_EQ(e.Value, "1");
    // The first three figures must agree with the texts around them: the value 1, the minimum 0
    // and the maximum 30.
    EXPECT_EQ(e.Range, (AccessibleRange{1, 0, 30, 1}));
    EXPECT_EQ(e.Description, "Minimum 0, maximum 30");
    EXPECT_EQ(e.States, AccessibleState::None) << "never focusable: it never takes the focus";
    EXPECT_EQ(e.DefaultAction, "");
    const TPoint origin = spin().ClientToScreen({0, 0});
    // Before any click the control still has its stored size, 42 wide and 91 high.
    EXPECT_EQ(e.Bounds, TRect::FromBounds(origin.X, origin.Y, 42, 91));
    EXPECT_EQ(spin().AccessibleChildCount(), 2);
    // 3 and -1 lie just outside the valid numbers 0 to 2 and must give no element, not one of the
    // neighbours.
    EXPECT_FALSE(spin().DescribeAccessible(3));
    EXPECT_FALSE(spin().DescribeAccessible(-1));
}

TEST_F(AccessibleTest, ItsTwoChildrenAreNamedPushButtonsAtTheButtonsPlaces) {
    const struct {
        AccessibleChild child;
        TUDBtnType button;
        const char* name;
    } cases[] = {{Increase, Up, "Increase"}, {Decrease, Down, "Decrease"}};
    // The first round checks the children at the control's stored place, the second after the
    // click at the end of round one has moved it; rectangles remembered from before the move would
    // fail there.
    for (int round = 0; round < 2; ++round) {
        for (const auto& c : cases) {
            const AccessibleElement e = Spin(c.child);
            EXPECT_EQ(e.Role, AccessibleRole::PushButton);
            EXPECT_EQ(e.Name, c.name);
            EXPECT_EQ(e.DefaultAction, "press");
            EXPECT_EQ(e.Value, "");
            EXPECT_EQ(e.States, AccessibleState::None);
            EXPECT_EQ(e.Bounds, ScreenRectOf(c.button)) << c.name << " round " << round;
        }
        Click(Up); // the tie moves the control beside the field: the children move with it
    }
}

TEST_F(AccessibleTest, ANameSetOnTheControlReplacesTheDefaultAndIsAnnounced) {
    // Without this, announcements made while the window was set up would be compared along with
    // the renaming.
    TakeAnnouncements();
    spin().SetAccessibleName("Number");
    EXPECT_EQ(Spin().Name, "Number");
    EXPECT_EQ(TakeAnnouncements(), (std::vector<Announcement>{{AccessibleEvent::NameChanged, 0}}));
    // An empty text removes the given name, so the component's own name shows again.
    spin().SetAccessibleName("");
    EXPECT_EQ(Spin().Name, "UpDown1");
    // With neither an accessible name nor a component name, the last fallback is the word "Spin".
    TUpDown unnamed(nullptr);
    EXPECT_EQ(Describe(unnamed).Name, "Spin");
}

TEST_F(AccessibleTest, TheValueIsWrittenAsTheTiedFieldShowsIt) {
    spin().OnClick = nullptr; // the program's handler reads only plain digits
    // The limit is raised before the position is set, since 1234 lies outside the range up to 30.
    spin().SetMax(30000);
    spin().SetPosition(1234);
    EXPECT_EQ(Spin().Value, "1,234");
    EXPECT_EQ(Spin().Description, "Minimum 0, maximum 30,000");
    // The test ties the field itself, because the handler that would have done so was removed
    // above. The step then takes 1234 to 1235, and field and value must show the same grouped
    // text.
    spin().SetAssociate(Form1->Edit1);
    EXPECT_TRUE(Act(Increase));
    EXPECT_EQ(Spin().Value, Field());
    EXPECT_EQ(Spin().Value, "1,235");
    // Turning the separators off must rewrite the field at once, with no further step, or the last
    // comparison would fail.
    spin().SetThousands(false);
    EXPECT_EQ(Spin().Value, "1235");
    EXPECT_EQ(Spin().Value, Field());
}

// Press the increasing child: the field gets 2, the caption the first ten, the handler ran once.
TEST_F(AccessibleTest, DefaultActionStepsOnceThroughTheClickPath) {
    int handled = 0;
    // The handler is copied before OnClick is replaced: the wrapper counts the call and passes it
    // on to the copy, whereas calling OnClick from inside would call the wrapper again without
    // end.
    auto handler = spin().OnClick;
    spin().OnClick = [&](TObject* s, TUDBtnType b) {
        ++handled;
        handler(s, b);
    };
    EXPECT_TRUE(Act(Increase));
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(Field(), "2");
    EXPECT_EQ(Caption(), "Перший десяток");
    EXPECT_EQ(Spin().Value, "2");

    // The position is 2 here, so 26 can only come from reading 25 out of the field and adding one;
    // stepping from the old position would give 3.
    headless->SetText(*Form1->Edit1, "25"); // the step reads the tied field first
    EXPECT_TRUE(Act(Increase));
    EXPECT_EQ(Field(), "26");
    EXPECT_EQ(Caption(), "Третій десяток");
    EXPECT_TRUE(Act(Decrease));
    EXPECT_EQ(Field(), "25");
    // Two increases and one decrease make three calls, so no action ran the handler twice or
    // skipped it.
    EXPECT_EQ(handled, 3);
    EXPECT_EQ(headless->ActiveTimers(), 0) << "no press, no repeat";
}

TEST_F(AccessibleTest, AtTheLimitsTheDefaultActionKeepsTheValueAndStillRunsTheHandler) {
    const struct {
        const char* typed;
        AccessibleChild child;
        const char* field;
        const char* caption;
    } cases[] = {
        {"45", Increase, "30", "Третій десяток"}, // read as 30, which the step keeps
        {"45", Increase, "30", "Третій десяток"}, // already 30: only the handler rewrites it
        {"0", Decrease, "0", "Перший десяток"},
    };
    // Ties the field to the control, so that the texts typed below are read by the step. The rows
    // depend on their order: the second expects the position 30 that the first leaves behind.
    Click(Up);
    for (const auto& c : cases) {
        headless->SetText(*Form1->Edit1, c.typed);
        // The caption is emptied because the first two rows expect the same text; without this,
        // one left from the row before would pass even if the handler had not run.
        Form1->Label1->SetCaption("");
        EXPECT_TRUE(Act(c.child));
        EXPECT_EQ(Field(), c.field) << c.typed;
        EXPECT_EQ(Caption(), c.caption) << c.typed << ": the handler ran";
    }
}

TEST_F(AccessibleTest, OnlyAvailableVisibleButtonsHaveAnAction) {
    EXPECT_FALSE(Act(AccessibleSelf)) << "the spin control itself has no default action";
    EXPECT_FALSE(Act(3));
    // The tie made by this click is what lets the field's enabled and visible states reach the
    // spin control below.
    Click(Up);
    Form1->Edit1->SetEnabled(false); // the spin control follows its field
    EXPECT_FALSE(Act(Increase));
    Form1->Edit1->SetEnabled(true);
    Form1->Edit1->SetVisible(false);
    EXPECT_FALSE(Act(Increase));
    Form1->Edit1->SetVisible(true);
    // The click took 1 to 2 and both refused actions left it there, so the next accepted one gives
    // 3, not 5.
    EXPECT_EQ(Field(), "2") << "refused actions step nothing";
    EXPECT_TRUE(Act(Increase));
    EXPECT_EQ(Field(), "3");
}

TEST_F(AccessibleTest, DisabledAndHiddenStatesReachTheChildrenAndAreAnnounced) {
    // The rows that disable or hide the field need the tie that this click makes; the list is
    // emptied afterwards so that the click's own announcements are not counted.
    Click(Up);
    TakeAnnouncements();
    const struct {
        const char* what;
        std::function<void(bool)> set;
        AccessibleState state;
    } cases[] = {
        {"field disabled", [](bool on) { Form1->Edit1->SetEnabled(!on); },
         AccessibleState::Unavailable},
        {"spin control disabled", [](bool on) { Form1->UpDown1->SetEnabled(!on); },
         AccessibleState::Unavailable},
        {"field hidden", [](bool on) { Form1->Edit1->SetVisible(!on); },
         AccessibleState::Invisible},
        {"form hidden", [](bool on) { Form1->SetVisible(!on); }, AccessibleState::Invisible},
    };
    // Each row is undone before the next, so a state seen belongs to one cause. The first three
    // rows change the control twice each, on and off, which makes the six announcements expected
    // at the end; hiding the form adds none.
    for (const auto& c : cases) {
        c.set(true);
        for (AccessibleChild child : {AccessibleSelf, Increase, Decrease})
            EXPECT_EQ(Spin(child).States, c.state) << c.what << ", element " << child;
        c.set(false);
        EXPECT_EQ(Spin().States, AccessibleState::None) << c.what << " undone";
    }
    // The form's own visibility is the system's to announce; the control's changes are ours.
    EXPECT_EQ(TakeAnnouncements(),
              (std::vector<Announcement>(6, {AccessibleEvent::StateChanged, AccessibleSelf})));
}

TEST_F(AccessibleTest, AButtonHeldDownIsPressedUntilTheHoldEnds) {
    // The pointer is placed before the list is emptied, so the hot-tracking change it causes is
    // left out of the sequence checked below.
    headless->MovePointerToButton(spin(), Up);
    TakeAnnouncements();
    headless->Press();
    EXPECT_EQ(Spin(Increase).States, AccessibleState::Pressed | AccessibleState::HotTracked);
    EXPECT_EQ(Spin(Decrease).States, AccessibleState::None);
    // One repeat falls within this time and takes the value from 1 to 2. Its handler ties the
    // control to the field, which moves it from under the pointer while the button stays pressed.
    headless->Advance(300ms); // a repeat steps while held
    EXPECT_EQ(Spin(Increase).States, AccessibleState::Pressed) << "moved: no longer hot";
    EXPECT_EQ(Spin().Value, "2");
    headless->Release();
    EXPECT_EQ(Spin(Increase).States, AccessibleState::None);
    EXPECT_EQ(TakeAnnouncements(), (std::vector<Announcement>{
                                       {AccessibleEvent::StateChanged, Increase},
                                       {AccessibleEvent::ValueChanged, AccessibleSelf},
                                       {AccessibleEvent::StateChanged, Increase},
                                       {AccessibleEvent::LocationChanged, AccessibleSelf},
                                       {AccessibleEvent::StateChanged, Increase},
                                   }))
        << "press, the repeat's step to 2, the handler's tie moving the control (its button no "
           "longer hot), release";

    // Every other way a hold ends clears the pressed state too.
    const std::function<void()> endings[] = {
        [&] { headless->LoseCapture(); },
        [&] { Form1->Edit1->SetEnabled(false); },
        [&] { Form1->Edit1->SetVisible(false); },
    };
    // The repeat above has tied the control to the field, so disabling or hiding the field ends
    // the hold as well.
    for (const auto& end : endings) {
        // Undoes the ending of the round before; a control still disabled or hidden could not be
        // pressed again.
        Form1->Edit1->SetEnabled(true);
        Form1->Edit1->SetVisible(true);
        headless->MovePointerToButton(spin(), Down);
        headless->Press();
        EXPECT_TRUE(Has(Spin(Decrease).States, AccessibleState::Pressed));
        // The ending runs while the mouse button is still down, so the cleared state comes from it
        // and not from the release, which only readies the pointer for the next round.
        end();
        EXPECT_FALSE(Has(Spin(Decrease).States, AccessibleState::Pressed));
        headless->Release();
    }
}

// The button under the pointer is hot-tracked, as the system's buttons are; each change is
// announced on the button it concerns.
TEST_F(AccessibleTest, TheButtonUnderThePointerIsHotTracked) {
    TakeAnnouncements();
    headless->MovePointerToButton(spin(), Up);
    EXPECT_EQ(Spin(Increase).States, AccessibleState::HotTracked);
    EXPECT_EQ(Spin(Decrease).States, AccessibleState::None);
    EXPECT_EQ(Spin().States, AccessibleState::None) << "the control itself is not a button";
    // Going from one button straight to the other makes two announcements, Increase losing the
    // state and then Decrease gaining it; with the arrival before and the departure after, that
    // makes four.
    headless->MovePointerToButton(spin(), Down);
    EXPECT_EQ(Spin(Increase).States, AccessibleState::None);
    EXPECT_EQ(Spin(Decrease).States, AccessibleState::HotTracked);
    headless->MovePointer({0, 0});
    EXPECT_EQ(Spin(Decrease).States, AccessibleState::None);
    EXPECT_EQ(TakeAnnouncements(), (std::vector<Announcement>{
                                       {AccessibleEvent::StateChanged, Increase},
                                       {AccessibleEvent::StateChanged, Increase},
                                       {AccessibleEvent::StateChanged, Decrease},
                                       {AccessibleEvent::StateChanged, Decrease},
                                   }));
}

TEST_F(AccessibleTest, ValueAndLimitChangesAreAnnouncedOnlyWhenSomethingChanged) {
    Click(Up);
    headless->SetText(*Form1->Edit1, "30");
    // The field's 30 replaces the position 2, and the step up then stays at the limit, so the
    // value is 30 from here on.
    Click(Up); // reads 30 from the field: the value changes once
    TakeAnnouncements();
    Click(Up); // at the limit: nothing changes
    // Only value changes are ruled out: a click also presses and releases a button, and such state
    // changes may be announced.
    for (const auto& a : TakeAnnouncements())
        EXPECT_NE(a.event, AccessibleEvent::ValueChanged);
    // The value 30 is above the new limit and comes down to 20, so one call announces two things,
    // the value first and then the description with the new maximum.
    spin().SetMax(20);
    EXPECT_EQ(TakeAnnouncements(), (std::vector<Announcement>{
                                       {AccessibleEvent::ValueChanged, AccessibleSelf},
                                       {AccessibleEvent::DescriptionChanged, AccessibleSelf},
                                   }));
    EXPECT_EQ(Spin().Description, "Minimum 0, maximum 20");
    EXPECT_EQ(Spin().Value, "20");
}

TEST_F(AccessibleTest, HitTestingFindsTheButtonUnderAPoint) {
    Click(Up); // tied: 21 high, so the middle row belongs to neither button
    // The table is written relative to this corner. With 21 rows, Increase has rows 0 to 9,
    // Decrease 11 to 20, and row 10 answers with the control itself. Column 41 is the last inside;
    // column 42, row 21 and column -1 are outside and give no element.
    const TPoint o = spin().ClientToScreen({0, 0});
    const struct {
        TPoint at;
        std::optional<AccessibleChild> hit;
    } cases[] = {
        {{o.X, o.Y}, Increase},
        {{o.X + 41, o.Y + 9}, Increase},
        {{o.X + 20, o.Y + 10}, AccessibleSelf},
        {{o.X, o.Y + 11}, Decrease},
        {{o.X + 41, o.Y + 20}, Decrease},
        {{o.X + 42, o.Y}, std::nullopt},
        {{o.X, o.Y + 21}, std::nullopt},
        {{o.X - 1, o.Y + 5}, std::nullopt},
    };
    // Checked first and fatally, because the rows of the table hold only for this height.
    ASSERT_EQ(spin().Height(), 21);
    for (const auto& c : cases)
        EXPECT_EQ(spin().AccessibleHitTest(c.at), c.hit) << c.at.X - o.X << "," << c.at.Y - o.Y;
}

TEST_F(AccessibleTest, NavigationMovesBetweenTheTwoButtons) {
    using N = AccessibleNavigation;
    // Stands in the table for a move that leads nowhere: past the last button, across the
    // orientation, or from a number that is no child.
    const std::optional<AccessibleChild> none;
    // Next and Previous follow the child numbers, while the arrow directions follow the layout:
    // upright, Increase is above Decrease; lying, Decrease is to the left of Increase.
    const struct {
        TUDOrientation orientation;
        AccessibleChild from;
        N direction;
        std::optional<AccessibleChild> to;
    } cases[] = {
        {TUDOrientation::udVertical, AccessibleSelf, N::FirstChild, Increase},
        {TUDOrientation::udVertical, AccessibleSelf, N::LastChild, Decrease},
        {TUDOrientation::udVertical, AccessibleSelf, N::Next, none},
        {TUDOrientation::udVertical, AccessibleSelf, N::Down, none},
        {TUDOrientation::udVertical, Increase, N::Next, Decrease},
        {TUDOrientation::udVertical, Decrease, N::Next, none},
        {TUDOrientation::udVertical, Decrease, N::Previous, Increase},
        {TUDOrientation::udVertical, Increase, N::Previous, none},
        {TUDOrientation::udVertical, Increase, N::Down, Decrease},
        {TUDOrientation::udVertical, Decrease, N::Up, Increase},
        {TUDOrientation::udVertical, Increase, N::Up, none},
        {TUDOrientation::udVertical, Increase, N::Right, none},
        {TUDOrientation::udVertical, Increase, N::FirstChild, none},
        {TUDOrientation::udVertical, 3, N::Next, none},
        {TUDOrientation::udHorizontal, Decrease, N::Right, Increase},
        {TUDOrientation::udHorizontal, Increase, N::Left, Decrease},
        {TUDOrientation::udHorizontal, Increase, N::Down, none},
    };
    // As stored (an odd height: a row between the buttons) and with an even height, where the
    // buttons meet and one's edge is the other's.
    const TSize sizes[] = {{42, 91}, {41, 90}};
    for (const TSize size : sizes) {
        spin().SetBounds(spin().Left(), spin().Top(), size.cx, size.cy);
        for (const auto& c : cases) {
            // Set for every case, since the table ends with horizontal rows and the second size
            // would otherwise start with that orientation.
            spin().SetOrientation(c.orientation);
            EXPECT_EQ(spin().AccessibleNavigate(c.from, c.direction), c.to)
                << size.cx << "x" << size.cy << " from " << c.from << " direction "
                << static_cast<int>(c.direction);
        }
    }
}

TEST_F(AccessibleTest, TextTypedIntoTheFieldIsAnnouncedOnce) {
    // A reference to the live list of the field, not a copy, so it grows as the test goes on.
    // TakeAnnouncements serves only the spin control, so the new entries are found by the size
    // noted before.
    const auto& announced = headless->StateOf(*Form1->Edit1)->announcements;
    const auto before = announced.size();
    headless->SetText(*Form1->Edit1, "12");
    EXPECT_EQ(std::vector<Announcement>(announced.begin() + static_cast<std::ptrdiff_t>(before),
                                        announced.end()),
              (std::vector<Announcement>{{AccessibleEvent::ValueChanged, AccessibleSelf}}));
    headless->SetText(*Form1->Edit1, "12");
    EXPECT_EQ(announced.size(), before + 1) << "the same text again changes nothing";
}

TEST_F(AccessibleTest, TheOtherControlsDescribeThemselves) {
    // Brings the field to 2 and lets the handler write the caption, which the label then reports
    // as its name.
    Click(Up);
    const AccessibleElement field = Describe(*Form1->Edit1);
    EXPECT_EQ(field.Role, AccessibleRole::Text);
    EXPECT_EQ(field.Value, "2");
    // Unlike the spin control, which reports no states, the field can take the focus.
    EXPECT_EQ(field.States, AccessibleState::Focusable);
    const AccessibleElement caption = Describe(*Form1->Label1);
    EXPECT_EQ(caption.Role, AccessibleRole::StaticText);
    EXPECT_EQ(caption.Name, "Перший десяток");
    const AccessibleElement form = Describe(*Form1);
    EXPECT_EQ(form.Role, AccessibleRole::Client);
    EXPECT_EQ(form.Name, "Form1");
    const TPoint origin = Form1->ClientToScreen({0, 0});
    EXPECT_EQ(form.Bounds, TRect::FromBounds(origin.X, origin.Y, 320, 240));
    for (const TControl* c : std::initializer_list<const TControl*>{Form1->Edit1, Form1->Label1})
        EXPECT_EQ(c->AccessibleChildCount(), 0);
}

TEST_F(HeadlessTest, AStoredDefinitionNamesAControlForAssistiveTechnology) {
    // A plain form with no program class behind it, so the name can come only from the definition
    // loaded next.
    TForm form(nullptr);
    form.LoadDefinition("TEST", R"(Form1 : TForm {
        UpDown1 : TUpDown { AccessibleName: "Year" }
    })");
    auto* spin = form.FindComponentOf<TUpDown>("UpDown1");
    ASSERT_TRUE(spin);
    // The stored name wins over the component name UpDown1, just as one set by SetAccessibleName
    // does.
    EXPECT_EQ(Describe(*spin).Name, "Year");
}
