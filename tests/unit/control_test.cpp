// Where code or someone outside puts a control: a place anywhere within CoordinateLimit of the
// origin, on either side, and a size from 0 to the limit; what lies beyond is brought back to the
// nearest limit. The system here keeps windows anywhere an int reaches, so that the core's own
// limit shows (the real one's narrower limit is the conformance suite's).
#include "fixture.h"

#include <climits>
#include <functional>
#include <string>

using namespace brisk;

namespace {
void WidenTheSystemsLimit(headless::HeadlessBackend& windows) {
    windows.Rules().coordinateMin = INT_MIN;
    windows.Rules().coordinateMax = INT_MAX;
}
} // namespace

TEST_F(HeadlessTest, PlacesAndSizesSetByCodeAreKeptWithinTheCoordinateLimit) {
    constexpr int limit = CoordinateLimit;
    WidenTheSystemsLimit(*headless);
    TForm form(nullptr);
    auto& edit = form.CreateOwned<TEdit>();
    edit.SetParent(&form);
    form.Show();
    const struct {
        const char* what;
        std::function<void()> set;
        TRect bounds;
    } cases[] = {
        {"Left -5", [&] { edit.SetLeft(-5); }, TRect::FromBounds(-5, 6, 10, 20)},
        {"Top one below the limit", [&] { edit.SetTop(-limit - 1); },
         TRect::FromBounds(5, -limit, 10, 20)},
        {"Left at the lowest int", [&] { edit.SetLeft(INT_MIN); },
         TRect::FromBounds(-limit, 6, 10, 20)},
        {"Top at the highest int", [&] { edit.SetTop(INT_MAX); },
         TRect::FromBounds(5, limit, 10, 20)},
        {"Width -3", [&] { edit.SetWidth(-3); }, TRect::FromBounds(5, 6, 0, 20)},
        {"everything beyond", [&] { edit.SetBounds(INT_MIN, INT_MIN, INT_MAX, INT_MAX); },
         TRect::FromBounds(-limit, -limit, limit, limit)},
    };
    for (const auto& c : cases) {
        edit.SetBounds(5, 6, 10, 20);
        c.set();
        EXPECT_EQ(edit.BoundsRect(), c.bounds) << c.what;
        EXPECT_EQ(headless->StateOf(edit)->bounds, c.bounds) << c.what << ": the window's place";
    }
}

// Bounds.CoreClampWrittenBack: what the core holds of them is written back to the window, as a text
// it cannot hold is.
TEST_F(HeadlessTest, PlacesAndSizesSetFromOutsideAreKeptWithinTheCoordinateLimitOnBothSides) {
    constexpr int limit = CoordinateLimit;
    WidenTheSystemsLimit(*headless);
    TForm form(nullptr);
    auto& edit = form.CreateOwned<TEdit>();
    edit.SetParent(&form);
    form.Show();
    const struct {
        TRect onScreen;
        TRect bounds;
    } cases[] = {
        {{-limit - 1, 6, -limit + 9, 26}, TRect::FromBounds(-limit, 6, 10, 20)},
        {{INT_MAX - 10, INT_MAX - 20, INT_MAX, INT_MAX}, TRect::FromBounds(limit, limit, 10, 20)},
        {{5, 6, 5 + limit + 7, 26}, TRect::FromBounds(5, 6, limit, 20)},
    };
    for (const auto& c : cases) {
        edit.SetBounds(5, 6, 10, 20);
        headless->Move(edit, c.onScreen);
        SCOPED_TRACE(testing::Message() << c.onScreen.Left << "," << c.onScreen.Top << " "
                                        << c.onScreen.Width() << "x" << c.onScreen.Height());
        EXPECT_EQ(edit.BoundsRect(), c.bounds);
        EXPECT_EQ(headless->StateOf(edit)->bounds, c.bounds) << "written back to the window";
    }
}

// A control's text is one property, whatever the class calls it, on the same path as its place:
// code's change reaches the window (the same text again does not), a change on screen reaches the
// core and is not written back, and the class's own reaction (a caption fitting its size) follows
// either.
TEST_F(HeadlessTest, TextIsOnePropertyForEveryControlBothWays) {
    TForm form(nullptr);
    auto& edit = form.CreateOwned<TEdit>();
    auto& label = form.CreateOwned<TLabel>();
    edit.SetParent(&form);
    label.SetParent(&form);
    form.Show();
    const struct {
        const char* what;
        TControl& control;
        std::function<const std::string&()> published;
    } cases[] = {
        {"form caption", form, [&]() -> const std::string& { return form.Caption(); }},
        {"label caption", label, [&]() -> const std::string& { return label.Caption(); }},
        {"field text", edit, [&]() -> const std::string& { return edit.Text(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.control.SetText("by code");
        EXPECT_EQ(c.published(), "by code");
        EXPECT_EQ(headless->StateOf(c.control)->text, "by code");
        const int updates = headless->StateOf(c.control)->updates;
        c.control.SetText("by code");
        EXPECT_EQ(headless->StateOf(c.control)->updates, updates) << "the same text again";
        headless->SetText(c.control, "from outside, longer");
        EXPECT_EQ(c.control.Text(), "from outside, longer");
        EXPECT_EQ(headless->StateOf(c.control)->text, "from outside, longer");
    }
    EXPECT_EQ(label.Width(), system->MeasureText("from outside, longer").cx)
        << "a caption changed on screen fits its size as one set by code does";
}

// Text.ReportedDuringCall on a system that holds less of a text than it is given: the window
// tells what it holds before the call returns, and the control holds that.
TEST_F(HeadlessTest, AWindowThatHoldsLessOfATextTellsTheControlWhatItHolds) {
    headless->Rules().heldText = [](const std::string& text) { return text.substr(0, 4); };
    TForm form(nullptr);
    auto& label = form.CreateOwned<TLabel>();
    label.SetParent(&form);
    form.Show();
    label.SetCaption("Другий");
    EXPECT_EQ(label.Caption(), "Др");
    EXPECT_EQ(headless->StateOf(label)->text, "Др");
}
