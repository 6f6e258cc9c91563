// Where code or someone outside puts a control: a place anywhere within CoordinateLimit of the
// origin, on either side, and a size from 0 to the limit; what lies beyond is brought back to the
// nearest limit.
#include "fixture.h"

#include <climits>
#include <functional>

using namespace brisk;

TEST_F(HeadlessTest, PlacesAndSizesSetByCodeAreKeptWithinTheCoordinateLimit) {
    constexpr int limit = CoordinateLimit;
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

TEST_F(HeadlessTest, PlacesAndSizesSetFromOutsideAreKeptWithinTheCoordinateLimit) {
    constexpr int limit = CoordinateLimit;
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
        headless->MoveBySystem(edit, c.onScreen);
        EXPECT_EQ(edit.BoundsRect(), c.bounds) << c.onScreen.Left << "," << c.onScreen.Top << " "
                                               << c.onScreen.Width() << "x" << c.onScreen.Height();
    }
}
