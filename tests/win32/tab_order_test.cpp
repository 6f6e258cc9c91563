// Tab through a stored form of two fields, on real windows with real keys: the focus goes by
// TabOrder rather than by the order the fields were made, a field that Tab reaches shows its text
// selected and one clicked into does not, and the fields' own window procedure never sees Tab nor
// the tab character the message loop makes of it (a field would beep at it).
#include "brisk/form.h"
#include "keys_handled.h"
#include "pump.h"
#include "remote/input.h"

#include <windows.h>
// After windows.h:
#include <gtest/gtest.h>
#include <string>
#include <utility>

using namespace brisk;

namespace {

// The fields are stored in the order opposite to their TabOrder.
constexpr const char* TwoFields = R"(TabForm : TForm {
    Left: 160
    Top: 120
    Width: 300
    Height: 200
    Caption: "TabOrderTest"
    Later : TEdit {
        Left: 20
        Top: 20
        Width: 120
        Height: 24
        TabOrder: 1
        Text: "later"
    }
    Sooner : TEdit {
        Left: 20
        Top: 60
        Width: 120
        Height: 24
        TabOrder: 0
        Text: "sooner"
    }
    UpDown1 : TUpDown {
        Left: 160
        Top: 20
    }
})";

// The system's field class with a window procedure of ours beneath every hook, while it lives:
// what reaches a field made meanwhile itself, after the library's hook had its say.
class FieldProcedureWatch {
  public:
    FieldProcedureWatch() {
        tabKeys = tabCharacters = 0;
        original = Replace(&Watch);
    }
    ~FieldProcedureWatch() { Replace(original); }
    FieldProcedureWatch(const FieldProcedureWatch&) = delete;
    FieldProcedureWatch& operator=(const FieldProcedureWatch&) = delete;

    static inline int tabKeys = 0;
    static inline int tabCharacters = 0;

  private:
    static WNDPROC Replace(WNDPROC procedure) {
        HWND field = ::CreateWindowExW(0, L"EDIT", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                       nullptr, nullptr);
        const auto before =
            ::SetClassLongPtrW(field, GCLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure));
        ::DestroyWindow(field);
        return reinterpret_cast<WNDPROC>(before);
    }
    static LRESULT CALLBACK Watch(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_KEYDOWN && wParam == VK_TAB) ++tabKeys;
        if (message == WM_CHAR && wParam == L'\t') ++tabCharacters;
        return ::CallWindowProcW(original, window, message, wParam, lParam);
    }
    // Fields made while the watch lived keep its procedure after it: it passes on to the class's.
    static inline WNDPROC original = nullptr;
};

class TwoFieldForm : public ::testing::Test {
  protected:
    TwoFieldForm() {
        form.LoadDefinition("TABFORM", TwoFields);
        form.Show();
        window = ::FindWindowW(L"BriskForm", L"TabOrderTest");
        later = ::FindWindowExW(window, nullptr, L"Edit", nullptr);
        sooner = ::FindWindowExW(window, later, L"Edit", nullptr);
        support::PumpPending();
    }

    // Which field has the focus, as a failure shows it.
    std::string Focused() const {
        const HWND focus = ::GetFocus();
        return focus == later ? "Later" : focus == sooner ? "Sooner" : "another window";
    }
    static std::pair<DWORD, DWORD> Selection(HWND field) {
        DWORD start = 0;
        DWORD end = 0;
        ::SendMessageW(field, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                       reinterpret_cast<LPARAM>(&end));
        return {start, end};
    }

    FieldProcedureWatch watch; // before the fields' windows are made
    TForm form{nullptr};
    HWND window = nullptr;
    HWND later = nullptr;
    HWND sooner = nullptr;
};

} // namespace

TEST_F(TwoFieldForm, TabAndShiftTabGoByTabOrderAndTheFieldsSeeNeither) {
    ASSERT_TRUE(later && sooner);
    EXPECT_EQ(Focused(), "Sooner") << "the first focus, by TabOrder";
    const struct {
        bool shift;
        const char* focused;
        DWORD length;
    } steps[] = {
        {false, "Later", 5},  // "later"
        {false, "Sooner", 6}, // past the last: the first
        {true, "Later", 5},   // before the first: the last
        {true, "Sooner", 6},
    };
    for (const auto& [shift, focused, length] : steps) {
        SCOPED_TRACE(std::string(shift ? "Shift+Tab to " : "Tab to ") + focused);
        support::PressKeyHandled(VK_TAB, shift ? std::vector<WORD>{VK_SHIFT} : std::vector<WORD>{});
        EXPECT_EQ(Focused(), focused);
        EXPECT_EQ(Selection(::GetFocus()), std::make_pair(DWORD{0}, length)) << "all selected";
    }
    EXPECT_EQ(FieldProcedureWatch::tabKeys, 0);
    EXPECT_EQ(FieldProcedureWatch::tabCharacters, 0);
    EXPECT_EQ(form.FindComponentOf<TControl>("Later")->Text(), "later");
    EXPECT_EQ(form.FindComponentOf<TControl>("Sooner")->Text(), "sooner");
}

TEST_F(TwoFieldForm, AFieldClickedIntoHasNothingSelected) {
    ASSERT_TRUE(later);
    RECT r{};
    ::GetWindowRect(later, &r);
    remote::MouseBatch().Click({(r.left + r.right) / 2, (r.top + r.bottom) / 2}).Send();
    ASSERT_TRUE(
        support::PumpUntil([&] { return ::GetFocus() == later; }, std::chrono::seconds(10)));
    const auto [start, end] = Selection(later);
    EXPECT_EQ(start, end) << "a caret, no selection";
}
