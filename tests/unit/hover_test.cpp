// The pointer over the spin control on its own: which arrow is hot, what a change of it costs
// (a repaint, no timer, no wake-up), and what clears it beyond the leave, disabling and hiding that
// both back ends hold.
#include "fixture.h"

using namespace brisk;
using namespace std::chrono_literals;

namespace {
constexpr auto Up = TUDBtnType::btNext;
constexpr auto Down = TUDBtnType::btPrev;
constexpr TPoint OffEveryWindow{2, 2};
} // namespace

class HoverTest : public HeadlessTest {
  protected:
    HoverTest() : form(nullptr) {
        upDown = &form.CreateOwned<TUpDown>();
        upDown->SetParent(&form);
        upDown->SetBounds(10, 10, 20, 40);
        upDown->OnClick = [this](TObject*, TUDBtnType) { ++clicks; };
        edit = &form.CreateOwned<TEdit>();
        edit->SetParent(&form);
        edit->SetBounds(100, 50, 80, 20);
        form.SetBounds(100, 100, 300, 200);
        form.Show();
    }
    void Over(TUDBtnType button) { headless->MovePointerToButton(*upDown, button); }
    int Repaints() const { return headless->StateOf(*upDown)->repaints; }

    TForm form;
    TUpDown* upDown;
    TEdit* edit;
    int clicks = 0;
};

// A hover is only a look: no timer is armed and the idle program is never woken for it.
TEST_F(HoverTest, HoveringArmsNoTimerAndNeverWakesTheProgram) {
    const int wakeUps = headless->WakeUps();
    for (TUDBtnType b : {Up, Down, Up}) {
        Over(b);
        headless->Advance(1s);
    }
    headless->MovePointer(OffEveryWindow);
    headless->Advance(10s);
    EXPECT_EQ(headless->WakeUps(), wakeUps);
    EXPECT_EQ(headless->ActiveTimers(), 0);
    EXPECT_EQ(headless->WakeUpDue(), std::nullopt);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(upDown->Position(), 0);
}

// Each change of the hot arrow paints the control again, once; a move within the same arrow
// changes nothing.
TEST_F(HoverTest, EachChangeOfTheHotArrowRepaintsOnce) {
    const struct {
        const char* move;
        TPoint client;
        std::optional<TUDBtnType> hot;
        int repaints;
    } moves[] = {
        {"onto the upper arrow", {10, 5}, Up, 1},
        {"within it", {12, 8}, Up, 0},
        {"onto the lower arrow", {10, 30}, Down, 1},
        {"off the control, over the field", {95, 45}, std::nullopt, 1},
    };
    for (const auto& m : moves) {
        const int before = Repaints();
        headless->MovePointerTo(*upDown, m.client);
        EXPECT_EQ(upDown->HotButton(), m.hot) << m.move;
        EXPECT_EQ(Repaints() - before, m.repaints) << m.move;
    }
}

// While a press holds the mouse, the moves come to the spin control wherever the pointer is: off
// the control no arrow is hot, back over it the arrow under the pointer is.
TEST_F(HoverTest, WhileHeldTheHotArrowStillFollowsThePointer) {
    Over(Up);
    headless->Press();
    headless->MovePointer(edit->ClientToScreen({5, 5}));
    EXPECT_EQ(upDown->HotButton(), std::nullopt);
    Over(Down);
    EXPECT_EQ(upDown->HotButton(), Down);
    EXPECT_EQ(upDown->PressedButton(), Up);
    headless->Release();
    EXPECT_EQ(clicks, 0) << "released over the other arrow";
}

// A disabled control has no hot arrow, whatever reaches it.
TEST_F(HoverTest, ADisabledOrHiddenControlHasNoHotArrow) {
    upDown->SetEnabled(false);
    upDown->MouseMove({10, 5});
    EXPECT_EQ(upDown->HotButton(), std::nullopt) << "disabled";
    upDown->SetEnabled(true);
    upDown->SetVisible(false);
    upDown->MouseMove({10, 5});
    EXPECT_EQ(upDown->HotButton(), std::nullopt) << "hidden";
}

// Where the pointer is over the control's window is known again only at the next move: after the
// control moved, and after its window went.
TEST_F(HoverTest, ClearedWhenTheControlMovesOrItsWindowGoes) {
    Over(Up);
    upDown->SetBounds(12, 10, 20, 40);
    EXPECT_EQ(upDown->HotButton(), std::nullopt) << "moved";

    Over(Up);
    upDown->SetParent(nullptr);
    EXPECT_EQ(upDown->HotButton(), std::nullopt) << "no window";
    upDown->SetParent(&form);
    EXPECT_EQ(upDown->HotButton(), std::nullopt) << "a new window, the pointer not moved";
    Over(Down);
    EXPECT_EQ(upDown->HotButton(), Down);
}
