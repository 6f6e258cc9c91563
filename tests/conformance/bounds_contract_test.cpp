// The contract's points on a window's place and a form's show state (brisk/window_system.h).
#include "contract_fixture.h"

#include <string>

namespace conformance {

using namespace brisk;

// Whatever the system did to the core's request, the control holds it once the call returns, and
// its listeners heard of the adjustment. The system's limits are this program's under Wine; the
// headless system's defaults are the same.
TEST_F(Bounds, SystemAdjusts) {
    const struct {
        const char* what;
        TControl& control;
        TRect asked;
        TRect got;
    } cases[] = {
        {"form below its minimum track size", *form, TRect::FromBounds(150, 120, 30, 10),
         TRect::FromBounds(150, 120, 112, 27)},
        {"form above its maximum track size", *form, TRect::FromBounds(0, 0, 5000, 4000),
         TRect::FromBounds(0, 0, 1036, 780)},
        {"field beyond the coordinate limit", edit, TRect::FromBounds(100000, -100000, 90, 24),
         TRect::FromBounds(32767, -32768, 90, 24)},
        {"field wider than the coordinate limit", edit, TRect::FromBounds(5, 6, 100000, 24),
         TRect::FromBounds(5, 6, 32767, 24)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int moves = heard.Of(c.control).moves;
        const int reports = BoundsReports(c.control);
        c.control.SetBounds(c.asked.Left, c.asked.Top, c.asked.Width(), c.asked.Height());
        EXPECT_EQ(Describe(windows->WindowBounds(c.control)), Describe(c.got)) << "the system's";
        EXPECT_EQ(Describe(c.control.BoundsRect()), Describe(windows->WindowBounds(c.control)));
        EXPECT_GT(heard.Of(c.control).moves, moves);
        EXPECT_EQ(BoundsReports(c.control), reports + 1) << "the window tells of its bounds once";
    }
    // A form's window made below or above its track sizes: the form takes what it got.
    for (const TRect asked :
         {TRect::FromBounds(50, 50, 30, 10), TRect::FromBounds(0, 0, 5000, 4000)}) {
        Counting<TForm> made(nullptr);
        made.SetBounds(asked.Left, asked.Top, asked.Width(), asked.Height());
        made.Show();
        EXPECT_NE(Describe(windows->WindowBounds(made)), Describe(asked));
        EXPECT_EQ(Describe(made.BoundsRect()), Describe(windows->WindowBounds(made)));
        EXPECT_EQ(made.boundsReports, 1) << "the window made tells of its bounds once";
    }
}

// Bounds from outside that the core cannot hold are held clamped, and the window is given them:
// both sides hold the same. A negative size comes on every system; a place beyond the core's own
// limit only on one that lets its windows go that far, which Win32 never does.
TEST_F(Bounds, CoreClampWrittenBack) {
    windows->Move(edit, TRect::FromBounds(20, 30, -40, -10));
    EXPECT_GE(edit.Width(), 0);
    EXPECT_GE(edit.Height(), 0);
    ExpectSameBounds(edit);
    if (!windows->WidenCoordinateLimit(1 << 26)) return;
    windows->Move(edit, TRect::FromBounds(1 << 25, -(1 << 25), 1 << 25, 24));
    EXPECT_EQ(Describe(edit.BoundsRect()),
              Describe(TRect::FromBounds(CoordinateLimit, -CoordinateLimit, CoordinateLimit, 24)));
    ExpectSameBounds(edit);
}

// A minimum track size above the maximum: the system keeps the window at its minimum, whatever
// it is asked for.
TEST_F(Bounds, MinimumTrackSizeOverMaximum) {
    windows->SetTrackSizes(*form, {320, 240}, {200, 150});
    for (const TSize asked : {TSize{100, 80}, TSize{250, 200}, TSize{900, 700}}) {
        SCOPED_TRACE(std::to_string(asked.cx) + "x" + std::to_string(asked.cy));
        form->SetBounds(150, 120, asked.cx, asked.cy);
        EXPECT_EQ(Describe(windows->WindowBounds(*form)),
                  Describe(TRect::FromBounds(150, 120, 320, 240)));
        ExpectSameBounds(*form);
    }
}

// The core's unadjusted change comes back during the call as no change: the window has it, told
// of it once, and each listener heard of it once.
TEST_F(Bounds, ReportedDuringCall) {
    for (TControl* c : {static_cast<TControl*>(form.get()), static_cast<TControl*>(&edit),
                        static_cast<TControl*>(&spin)}) {
        SCOPED_TRACE(c->Name());
        const int moves = heard.Of(*c).moves;
        const int reports = BoundsReports(*c);
        c->SetBounds(c->Left() + 3, c->Top() + 2, c->Width() + 5, c->Height() + 1);
        ExpectSameBounds(*c);
        EXPECT_EQ(heard.Of(*c).moves, moves + 1);
        EXPECT_EQ(BoundsReports(*c), reports + 1);
    }
}

// The window already has the size the system keeps: setting the refused size again moves nothing
// on screen, and the core holds what the window has all the same.
TEST_F(Form, RefusedSizeReported) {
    for (int attempt = 1; attempt <= 2; ++attempt) {
        SCOPED_TRACE(attempt);
        const int reports = form->boundsReports;
        form->SetBounds(150, 120, 30, 10);
        ExpectSameBounds(*form);
        EXPECT_NE(form->Width(), 30);
        EXPECT_EQ(form->boundsReports, reports + 1) << "told once, moved or not";
    }
    for (const int left : {100000, 100001}) {
        const int reports = edit.boundsReports;
        edit.SetLeft(left);
        EXPECT_EQ(edit.boundsReports, reports + 1) << left;
    }
    ExpectSameBounds(edit);
}

// Minimising moves nothing of the form's: it keeps the place it comes back to. Maximising reports
// the maximised window; restoring either brings back the normal placement.
TEST_F(Form, MinimisedKeepsNormalPlacement) {
    windows->Minimise(*form);
    ASSERT_TRUE(windows->Minimised(*form));
    EXPECT_EQ(Describe(form->BoundsRect()), Describe(FormPlace)) << "minimised";
    windows->Restore(*form);
    EXPECT_EQ(Describe(windows->WindowBounds(*form)), Describe(FormPlace)) << "restored";
    ExpectSameBounds(*form);

    windows->Maximise(*form);
    ASSERT_TRUE(windows->Maximised(*form));
    ExpectSameBounds(*form);
    EXPECT_NE(Describe(form->BoundsRect()), Describe(FormPlace)) << "maximised";
    windows->Restore(*form);
    EXPECT_EQ(Describe(windows->WindowBounds(*form)), Describe(FormPlace)) << "restored";
    ExpectSameBounds(*form);

    windows->Move(*form, TRect::FromBounds(180, 150, 300, 200));
    EXPECT_EQ(Describe(form->BoundsRect()), Describe(TRect::FromBounds(180, 150, 300, 200)))
        << "a move from outside still reaches the form";

    // Another program places the minimised window: it reports nothing, and the form comes back
    // where its window does.
    windows->Minimise(*form);
    const int moves = heard.Of(*form).moves;
    windows->Move(*form, TRect::FromBounds(60, 70, 250, 180));
    EXPECT_EQ(heard.Of(*form).moves, moves) << "a minimised window placed from outside";
    EXPECT_EQ(Describe(form->BoundsRect()), Describe(TRect::FromBounds(180, 150, 300, 200)));
    windows->Restore(*form);
    ExpectSameBounds(*form);
}

// A form minimised from maximised comes back maximised, also when the program placed it
// meanwhile; restoring it once more brings its normal placement back.
TEST_F(Form, RestoredMaximisedAfterMinimise) {
    const TRect wanted = TRect::FromBounds(150, 120, 400, 250);
    for (const bool placed : {false, true}) {
        SCOPED_TRACE(placed ? "placed by the program while minimised" : "left in place");
        windows->Maximise(*form);
        const TRect maximised = windows->WindowBounds(*form);
        windows->Minimise(*form);
        if (placed) form->SetBounds(wanted.Left, wanted.Top, wanted.Width(), wanted.Height());
        windows->Restore(*form);
        EXPECT_TRUE(windows->Maximised(*form));
        EXPECT_EQ(Describe(windows->WindowBounds(*form)), Describe(maximised));
        ExpectSameBounds(*form);
        windows->Restore(*form);
        EXPECT_FALSE(windows->Maximised(*form));
        EXPECT_EQ(Describe(windows->WindowBounds(*form)), Describe(placed ? wanted : FormPlace));
        ExpectSameBounds(*form);
    }
}

// Bounds set by code while the form is minimised or maximised are where it comes back to; the
// window itself stays as it is meanwhile (a maximised form holds what its window has).
TEST_F(Form, BoundsWhileMinimisedSetNormalPlacement) {
    const TRect wanted = TRect::FromBounds(150, 120, 400, 250);
    for (const bool minimise : {true, false}) {
        SCOPED_TRACE(minimise ? "minimised" : "maximised");
        form->SetBounds(FormPlace.Left, FormPlace.Top, FormPlace.Width(), FormPlace.Height());
        minimise ? windows->Minimise(*form) : windows->Maximise(*form);
        const TRect meanwhile = windows->WindowBounds(*form);
        const int reports = form->boundsReports;
        form->SetBounds(wanted.Left, wanted.Top, wanted.Width(), wanted.Height());
        EXPECT_EQ(form->boundsReports, reports + (minimise ? 0 : 1)) << "a maximised one tells";
        EXPECT_EQ(Describe(windows->WindowBounds(*form)), Describe(meanwhile)) << "stays put";
        EXPECT_TRUE(minimise ? windows->Minimised(*form) : windows->Maximised(*form));
        if (minimise)
            EXPECT_EQ(Describe(form->BoundsRect()), Describe(wanted)) << "where it comes back to";
        else
            ExpectSameBounds(*form);
        windows->Restore(*form);
        EXPECT_EQ(Describe(windows->WindowBounds(*form)), Describe(wanted));
        ExpectSameBounds(*form);
    }
}

// A move by code never shows a hidden form, whatever its show state.
TEST_F(Form, MoveWhileHiddenStaysHidden) {
    for (const bool minimise : {true, false}) {
        SCOPED_TRACE(minimise ? "minimised" : "maximised");
        form->Show();
        minimise ? windows->Minimise(*form) : windows->Maximise(*form);
        form->Hide();
        form->SetBounds(160, 130, 320, 210);
        EXPECT_FALSE(windows->WindowVisible(*form));
        EXPECT_FALSE(form->Visible());
        windows->Restore(*form);
    }
}

} // namespace conformance
