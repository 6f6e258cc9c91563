// The contract's point on a tied spin control: what another program or the system changes of its
// field's window reaches the core, and the spin control and its window follow
// (brisk/window_system.h).
#include "contract_fixture.h"

namespace conformance {

using namespace brisk;

TEST_F(Tie, FollowsFieldChangedOutside) {
    spin.SetAssociate(&edit);
    ASSERT_EQ(edit.Text(), "0") << "the tie writes the position into the field";

    const TRect moved = TRect::FromBounds(40, 50, 80, 26);
    windows->Move(edit, moved);
    EXPECT_EQ(Describe(edit.BoundsRect()), Describe(moved));
    EXPECT_EQ(Describe(windows->WindowBounds(spin)), Describe(TRect::FromBounds(120, 50, 17, 26)))
        << "the spin control's window follows the field";
    ExpectSameBounds(spin);

    windows->Show(edit, false);
    EXPECT_FALSE(edit.Visible());
    EXPECT_FALSE(spin.Visible());
    EXPECT_FALSE(windows->WindowVisible(spin));
    windows->Show(edit, true);
    EXPECT_TRUE(windows->WindowVisible(spin));

    windows->Enable(edit, false);
    EXPECT_FALSE(edit.Enabled());
    EXPECT_FALSE(spin.Enabled());
    EXPECT_FALSE(windows->WindowEnabled(spin));
    windows->Enable(edit, true);
    EXPECT_TRUE(windows->WindowEnabled(spin));

    windows->SetText(edit, "25");
    EXPECT_EQ(edit.Text(), "25");
    windows->Press(spin, TUDBtnType::btNext);
    windows->Release(spin, TUDBtnType::btNext);
    EXPECT_EQ(edit.Text(), "26") << "a step reads the text set from outside";
    EXPECT_EQ(windows->WindowText(edit), "26");
}

} // namespace conformance
