// Characters typed into a real field: one beyond the first 65,536 arrives in two WM_CHAR halves,
// or whole in one WM_UNICHAR, and reaches the core as one character either way; a text the core
// cannot hold is corrected with the person's caret left where it was.
#include "brisk/edit.h"
#include "brisk/form.h"

#include <windows.h>
// After windows.h:
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace brisk;

namespace {

const std::string Grinning = "\xF0\x9F\x98\x80"; // U+1F600, two UTF-16 units
const std::string Replacement = "\xEF\xBF\xBD";  // U+FFFD

// A field that keeps every text the core heard from it.
class HeardEdit : public TEdit {
  public:
    using TEdit::TEdit;
    std::vector<std::string> heard;

  protected:
    void ReactToTextChange() override {
        heard.push_back(Text());
        TEdit::ReactToTextChange();
    }
};

class FieldTyping : public ::testing::Test {
  public:
    FieldTyping() {
        form.SetCaption("TypingTest");
        form.SetBounds(140, 110, 300, 200);
        edit = &form.CreateOwned<HeardEdit>();
        edit->SetParent(&form);
        edit->SetBounds(20, 30, 150, 24);
        form.Show();
        field =
            ::FindWindowExW(::FindWindowW(L"BriskForm", L"TypingTest"), nullptr, L"Edit", nullptr);
    }
    // A character's unit as the system delivers a key's WM_CHAR, or a whole code point.
    void Char(wchar_t unit) { ::SendMessageW(field, WM_CHAR, unit, 1); }
    LRESULT UniChar(WPARAM codePoint) { return ::SendMessageW(field, WM_UNICHAR, codePoint, 1); }
    std::wstring WindowText() const {
        wchar_t text[64]{};
        ::GetWindowTextW(field, text, 64);
        return text;
    }
    std::pair<DWORD, DWORD> Selection() const {
        DWORD start = 0;
        DWORD end = 0;
        ::SendMessageW(field, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                       reinterpret_cast<LPARAM>(&end));
        return {start, end};
    }

  protected:
    TForm form{nullptr};
    HeardEdit* edit = nullptr;
    HWND field = nullptr;
};

} // namespace

// Input methods ask with UNICODE_NOCHAR whether the window takes whole code points.
TEST_F(FieldTyping, TheFieldSaysItTakesWholeCodePoints) {
    ASSERT_TRUE(field);
    EXPECT_EQ(UniChar(UNICODE_NOCHAR), TRUE);
    EXPECT_EQ(edit->Text(), "");
}

// However the character comes, the core hears "ab", then the whole character, then "cd": never
// half of it, and the caret stays after what was typed.
TEST_F(FieldTyping, ACharacterInTwoHalvesOrOneCodePointReachesTheCoreWhole) {
    ASSERT_TRUE(field);
    const struct {
        const char* way;
        void (*type)(FieldTyping&);
    } ways[] = {
        {"two WM_CHAR halves", [](FieldTyping& t) { t.Char(0xD83D), t.Char(0xDE00); }},
        {"one WM_UNICHAR", [](FieldTyping& t) { t.UniChar(0x1F600); }},
    };
    for (const auto& [way, type] : ways) {
        SCOPED_TRACE(way);
        edit->SetText("");
        edit->heard.clear();
        Char(L'a'), Char(L'b');
        type(*this);
        Char(L'c'), Char(L'd');
        EXPECT_EQ(edit->Text(), "ab" + Grinning + "cd");
        EXPECT_EQ(WindowText(), L"ab\xD83D\xDE00"
                                L"cd");
        const std::vector<std::string> heard{"a", "ab", "ab" + Grinning, "ab" + Grinning + "c",
                                             "ab" + Grinning + "cd"};
        EXPECT_EQ(edit->heard, heard);
        EXPECT_EQ(Selection(), (std::pair<DWORD, DWORD>{6, 6}));
    }
}

// A half with no partner is no character: the core holds the replacement character for it, and
// what is typed next follows it in order.
TEST_F(FieldTyping, AHalfWithoutItsPartnerIsReplacedInPlace) {
    ASSERT_TRUE(field);
    const struct {
        const char* what;
        std::wstring units;
        std::string held;
    } cases[] = {
        {"a first half, then a letter", L"a\xD83Dx", "a" + Replacement + "x"},
        {"a second half alone", L"a\xDE00x", "a" + Replacement + "x"},
        {"two first halves, then the second", L"\xD83D\xD83D\xDE00", Replacement + Grinning},
        {"a code point that is a half", L"", Replacement},
    };
    for (const auto& [what, units, held] : cases) {
        SCOPED_TRACE(what);
        edit->SetText("");
        if (units.empty()) UniChar(0xD800);
        for (const wchar_t unit : units)
            Char(unit);
        EXPECT_EQ(edit->Text(), held);
        const auto length = static_cast<DWORD>(::GetWindowTextLengthW(field));
        EXPECT_EQ(Selection(), (std::pair<DWORD, DWORD>{length, length}));
    }
}

// Another program pastes half a character into the middle of the field: the core holds the
// replacement character there, and the caret stays after it.
TEST_F(FieldTyping, ACorrectedTextKeepsTheCaret) {
    ASSERT_TRUE(field);
    edit->SetText("1234");
    ::SendMessageW(field, EM_SETSEL, 2, 2);
    ::SendMessageW(field, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"\xD800"));
    EXPECT_EQ(edit->Text(), "12" + Replacement + "34");
    EXPECT_EQ(WindowText(), L"12\xFFFD"
                            L"34");
    EXPECT_EQ(Selection(), (std::pair<DWORD, DWORD>{3, 3}));
}
