// The handler's decade rule, on its own and against hand-made controls instead of the stored
// window.
#include "brisk/errors.h"
#include "fixture.h"

#include <climits>

using namespace brisk;

// The first group runs from 0 to 10 and so holds eleven numbers, while the other two hold ten
// each. The cases sit on both sides of every edge: 10 and 11, 20 and 21, and -1 and 31 just
// outside.
TEST(DecadeCaption, NamesTheGroupOfTen) {
    const struct {
        std::int32_t k;
        std::optional<std::string_view> caption;
    } cases[] = {
        {INT_MIN, std::nullopt}, {-1, std::nullopt},     {0, "Перший десяток"},
        {10, "Перший десяток"},  {11, "Другий десяток"}, {20, "Другий десяток"},
        {21, "Третій десяток"},  {30, "Третій десяток"}, {31, std::nullopt},
        {INT_MAX, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecadeCaption(c.k), c.caption) << c.k;
    // Thirteen Cyrillic letters at two bytes each and one space at one byte make 27.
    EXPECT_EQ(DecadeCaption(0)->size(), 27u) << "14 characters, 27 bytes of UTF-8";
}

// A bare TForm1 with controls made in code: no stored definition involved.
class HandMadeWindow : public HeadlessTest {
  protected:
    HandMadeWindow() : form(nullptr) {
        form.UpDown1 = &form.CreateOwned<TUpDown>();
        form.Edit1 = &form.CreateOwned<TEdit>();
        form.Label1 = &form.CreateOwned<TLabel>();
        // The field and the spin control need the same parent, or the handler could not tie them.
        form.UpDown1->SetParent(&form);
        form.Edit1->SetParent(&form);
        form.Label1->SetParent(&form);
        // The range reaches past 0 to 30 on both sides, so that positions without a caption can be
        // set.
        form.UpDown1->SetMin(-50);
        form.UpDown1->SetMax(50);
    }
    // Calls the handler directly, so nothing steps the position first: Run(21) is handled at 21.
    void Run(std::int16_t position) {
        form.UpDown1->SetPosition(position);
        form.UpDown1Click(form.UpDown1, TUDBtnType::btNext);
    }
    TForm1 form;
};

TEST_F(HandMadeWindow, ShowsThePositionAndItsDecade) {
    form.Edit1->SetText("typed by the user");
    Run(21);
    EXPECT_EQ(form.Edit1->Text(), "21") << "the tie overwrites what was typed";
    EXPECT_EQ(K, 21);
    EXPECT_EQ(form.Label1->Caption(), "Третій десяток");
    Run(21);
    EXPECT_EQ(form.Label1->Caption(), "Третій десяток");
}

TEST_F(HandMadeWindow, OutsideZeroToThirtyLeavesTheCaption) {
    // Gives the label a caption that the later runs could lose; K still follows each position.
    Run(5);
    for (std::int16_t outside :
         {std::int16_t{-1}, std::int16_t{31}, std::int16_t{-50}, std::int16_t{50}}) {
        Run(outside);
        EXPECT_EQ(K, outside);
        EXPECT_EQ(form.Label1->Caption(), "Перший десяток");
    }
}

TEST_F(HandMadeWindow, UnreadableTextFailsAndKeepsTheState) {
    Run(12);
    // A field under another parent cannot be tied, so its text reaches the conversion as is.
    TForm elsewhere(nullptr);
    form.Edit1->SetParent(&elsewhere);
    // Had the number come from the position, K would become 3 instead of staying 12.
    form.UpDown1->SetPosition(3);
    form.Edit1->SetText("abc");
    try {
        form.UpDown1Click(form.UpDown1, TUDBtnType::btNext);
        FAIL() << "expected a conversion error";
    } catch (const ConversionError& e) {
        EXPECT_STREQ(e.what(), "\"abc\" is an invalid integer");
    }
    EXPECT_EQ(K, 12);
    EXPECT_EQ(form.Label1->Caption(), "Другий десяток");
    // The field belongs to form but sits in elsewhere, a local that is destroyed first, so it is
    // taken out before that.
    form.Edit1->SetParent(nullptr);
}
