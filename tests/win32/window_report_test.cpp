// What a window really did reaches the core, whoever asked for it: sizes the system adjusts, a
// place set while the form is minimized, style bits set from outside, a text the core cannot hold;
// a box of the library's own changes no Enabled; a report stops when its control has moved away;
// a failing report leaves the window's default handling at once; the press owns the mouse.
#include "brisk/application.h"
#include "brisk/edit.h"
#include "brisk/form.h"
#include "brisk/label.h"
#include "brisk/updown.h"
#include "message_count.h"
#include "unit1.h"

#include <windows.h>
// After windows.h:
#include <array>
#include <commctrl.h>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <stdexcept>
#include <string>

using namespace brisk;

namespace {

std::array<LONG, 4> WindowBounds(HWND window) {
    RECT r{};
    ::GetWindowRect(window, &r);
    if (::GetWindowLongW(window, GWL_STYLE) & WS_CHILD)
        ::MapWindowPoints(HWND_DESKTOP, ::GetParent(window), reinterpret_cast<POINT*>(&r), 2);
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

std::array<LONG, 4> CoreBounds(const TControl& control) {
    return {control.Left(), control.Top(), control.Width(), control.Height()};
}

std::wstring TextOf(HWND window) {
    wchar_t text[64]{};
    ::GetWindowTextW(window, text, static_cast<int>(std::size(text)));
    return text;
}

// Answers the next message box of this thread with OK from inside the box's own loop (a thread
// timer that the loop dispatches), after running `whileOpen` there.
class BoxAnswer {
  public:
    explicit BoxAnswer(std::function<void()> whileOpen = {}) : whileOpen_(std::move(whileOpen)) {
        current_ = this;
        timer_ = ::SetTimer(nullptr, 0, 50, &Tick);
    }
    ~BoxAnswer() {
        ::KillTimer(nullptr, timer_);
        current_ = nullptr;
    }
    bool answered = false;

  private:
    static BOOL CALLBACK FindBox(HWND window, LPARAM found) {
        wchar_t name[16]{};
        ::GetClassNameW(window, name, static_cast<int>(std::size(name)));
        if (std::wstring(name) != L"#32770" || !::IsWindowVisible(window)) return TRUE;
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        HWND box = nullptr;
        ::EnumThreadWindows(::GetCurrentThreadId(), &FindBox, reinterpret_cast<LPARAM>(&box));
        if (!box || !current_ || current_->answered) return;
        current_->answered = true;
        if (current_->whileOpen_) current_->whileOpen_();
        ::PostMessageW(box, WM_COMMAND, IDOK, 0);
    }
    static inline BoxAnswer* current_ = nullptr;
    std::function<void()> whileOpen_;
    UINT_PTR timer_ = 0;
};

class Listener final : public ControlListener {
  public:
    std::function<void()> moved = [] {};
    int enabledChanges = 0;
    void ControlMoved(TControl&) override { moved(); }
    void ControlEnabledChanged(TControl&) override { ++enabledChanges; }
};

// The counter window made from its stored definition and shown, as the program starts it.
class ShownCounterWindow : public ::testing::Test {
  protected:
    ShownCounterWindow() {
        RequireDerivedFormResource = true;
        Application->CreateForm(Form1);
        Form1->Show();
        form = ::FindWindowW(L"BriskForm", L"Form1");
        spin = ::FindWindowExW(form, nullptr, L"BriskUpDown", nullptr);
        edit = ::FindWindowExW(form, nullptr, L"Edit", nullptr);
        label = ::FindWindowExW(form, nullptr, L"Static", nullptr);
    }
    ~ShownCounterWindow() override {
        if (Form1) Application->DestroyOwned(*Form1);
        Form1 = nullptr;
    }
    void ClickUp() {
        ::SendMessageW(spin, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        ::SendMessageW(spin, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    }
    HWND form = nullptr;
    HWND spin = nullptr;
    HWND edit = nullptr;
    HWND label = nullptr;
};

} // namespace

// ---- Sizes the system adjusts ---------------------------------------------------------------

namespace {
struct AdjustedSize {
    const char* name;
    bool fromDefinition; // else sized by code once shown
    std::array<int, 4> bounds;
};
} // namespace

class SystemAdjustsTheSize : public ::testing::TestWithParam<AdjustedSize> {};

// The system keeps a top-level window above its minimum size and within what the screen allows;
// the form takes the size its window got, made so or sized so later.
TEST_P(SystemAdjustsTheSize, TheFormTakesWhatItsWindowGot) {
    const auto [name, fromDefinition, b] = GetParam();
    TForm form(nullptr);
    if (fromDefinition) {
        form.LoadDefinition(
            "ADJUSTED",
            "Adjusted : TForm {\n  Caption: \"Adjusted\"\n  Left: " + std::to_string(b[0]) +
                "\n  Top: " + std::to_string(b[1]) + "\n  Width: " + std::to_string(b[2]) +
                "\n  Height: " + std::to_string(b[3]) + "\n}\n");
        form.Show();
    } else {
        form.SetCaption("Adjusted");
        form.SetBounds(100, 100, 300, 200);
        form.Show();
        form.SetBounds(b[0], b[1], b[2], b[3]);
    }
    HWND window = ::FindWindowW(L"BriskForm", L"Adjusted");
    ASSERT_TRUE(window);
    const auto shown = WindowBounds(window);
    EXPECT_NE(shown, (std::array<LONG, 4>{b[0], b[1], b[2], b[3]})) << "the system adjusted it";
    EXPECT_EQ(CoreBounds(form), shown) << name;
}

INSTANTIATE_TEST_SUITE_P(MadeOrSizedLater, SystemAdjustsTheSize,
                         ::testing::Values(AdjustedSize{"made tiny", true, {50, 50, 30, 10}},
                                           AdjustedSize{"made huge", true, {0, 0, 5000, 4000}},
                                           AdjustedSize{"sized tiny later", false, {60, 60, 20, 5}},
                                           AdjustedSize{
                                               "sized huge later", false, {0, 0, 5000, 4000}}));

// ---- Places set while minimized -------------------------------------------------------------

TEST(MinimizedFormTest, BoundsSetWhileMinimizedAreWhereItIsRestored) {
    TForm form(nullptr);
    form.SetCaption("Minimized");
    form.SetBounds(100, 100, 300, 200);
    form.Show();
    HWND window = ::FindWindowW(L"BriskForm", L"Minimized");
    ASSERT_TRUE(window);
    ::ShowWindow(window, SW_MINIMIZE);
    EXPECT_EQ(CoreBounds(form), (std::array<LONG, 4>{100, 100, 300, 200}))
        << "minimizing moves nothing of the form's";
    form.SetBounds(150, 120, 400, 250);
    ::ShowWindow(window, SW_RESTORE);
    EXPECT_EQ(WindowBounds(window), (std::array<LONG, 4>{150, 120, 400, 250}));
    EXPECT_EQ(CoreBounds(form), (std::array<LONG, 4>{150, 120, 400, 250}));
    ::SetWindowPos(window, nullptr, 130, 110, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(CoreBounds(form), (std::array<LONG, 4>{130, 110, 400, 250}))
        << "a move from outside still reaches the form";
}

// ---- Styles and texts set from outside --------------------------------------------------------

TEST_F(ShownCounterWindow, StylesSetFromOutsideReachTheCore) {
    ClickUp(); // ties the spin control to the field
    const LONG style = ::GetWindowLongW(edit, GWL_STYLE);
    ::SetWindowLongW(edit, GWL_STYLE, style | WS_DISABLED);
    EXPECT_FALSE(Form1->Edit1->Enabled());
    EXPECT_FALSE(::IsWindowEnabled(spin)) << "the tied spin control follows";
    ::SetWindowLongW(edit, GWL_STYLE, style & ~WS_VISIBLE);
    EXPECT_TRUE(Form1->Edit1->Enabled());
    EXPECT_FALSE(Form1->Edit1->Visible());
    EXPECT_FALSE(::IsWindowVisible(spin));
}

// A lone surrogate cannot be held as UTF-8: the core holds U+FFFD for it, and so does the window.
TEST_F(ShownCounterWindow, ATextSetFromOutsideThatCannotBeHeldIsReplacedOnBothSides) {
    const struct {
        HWND window;
        std::function<std::string()> core;
    } cases[] = {
        {edit, [] { return Form1->Edit1->Text(); }},
        {label, [] { return Form1->Label1->Caption(); }},
    };
    for (const auto& c : cases) {
        ::SetWindowTextW(c.window, L"1\xD800");
        EXPECT_EQ(c.core(), "1\xEF\xBF\xBD");
        EXPECT_EQ(TextOf(c.window), L"1\xFFFD");
    }
}

// ---- The library's own box --------------------------------------------------------------------

TEST_F(ShownCounterWindow, TheErrorBoxLeavesItsOwnersEnabledStateToTheCore) {
    Listener listener;
    Form1->AddListener(listener);
    Form1->UpDown1->OnClick = [](TObject*, TUDBtnType) { throw std::runtime_error("failing"); };
    bool enabledWhileOpen = false;
    BoxAnswer answer([&] {
        enabledWhileOpen = Form1->Enabled();
        Form1->SetEnabled(false);
    });
    ClickUp();
    EXPECT_TRUE(answer.answered);
    EXPECT_TRUE(enabledWhileOpen) << "the box's modality is no change of Enabled";
    EXPECT_EQ(listener.enabledChanges, 1) << "the core's own change alone";
    EXPECT_FALSE(Form1->Enabled());
    EXPECT_FALSE(::IsWindowEnabled(form)) << "the core's change holds after the box";
    Form1->RemoveListener(listener);
}

// ---- Reports that fail or lose their control --------------------------------------------------

TEST_F(ShownCounterWindow, AFailingReportLeavesTheDefaultHandlingDoneOnce) {
    Listener listener;
    listener.moved = [] { throw std::runtime_error("failing"); };
    Form1->AddListener(listener);
    BoxAnswer answer;
    MessageCount messages(form);
    ::SetWindowPos(form, nullptr, 0, 0, 350, 260, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_TRUE(answer.answered);
    EXPECT_EQ(messages.Of(WM_SIZE), 1);
    Form1->RemoveListener(listener);
}

class ReportLosesItsControl : public ShownCounterWindow {
  protected:
    ReportLosesItsControl() : other(nullptr) {
        other.SetCaption("ReportLosesItsControl");
        other.SetBounds(600, 400, 200, 150);
        other.Show();
    }
    TForm other;
};

// A listener of the move moves the field into another window: the rest of the message (that the
// old window was shown too) is no news of the field's.
TEST_F(ReportLosesItsControl, TheReportStopsWhenTheControlMovedToAnotherWindow) {
    Form1->Edit1->Hide();
    Listener listener;
    listener.moved = [&] { Form1->Edit1->SetParent(&other); };
    Form1->Edit1->AddListener(listener);
    ::SetWindowPos(edit, nullptr, 20, 30, 90, 25, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    Form1->Edit1->RemoveListener(listener);
    HWND moved = ::FindWindowExW(::FindWindowW(L"BriskForm", L"ReportLosesItsControl"), nullptr,
                                 L"Edit", nullptr);
    ASSERT_TRUE(moved);
    EXPECT_EQ(Form1->Edit1->Visible(), ::IsWindowVisible(moved) != FALSE);
}

// ---- The press owns the mouse -----------------------------------------------------------------

TEST_F(ShownCounterWindow, OnlyAPressTakesTheMouse) {
    ClickUp(); // ties the spin control to the field
    ::SendMessageW(spin, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    EXPECT_EQ(::GetCapture(), spin);
    ::SendMessageW(spin, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(::GetCapture(), nullptr);
    Form1->UpDown1->SetEnabled(false);
    ::SendMessageW(spin, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    EXPECT_EQ(::GetCapture(), nullptr) << "a disabled spin control starts no press";
    ::SendMessageW(spin, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
}

// ---- A form stored visible --------------------------------------------------------------------

TEST(StoredVisibleTest, AFormStoredVisibleIsShownOnceRead) {
    TForm form(nullptr);
    form.LoadDefinition("VISIBLE", "Shown : TForm {\n  Caption: \"StoredVisible\"\n  Visible: "
                                   "true\n  Edit1 : TEdit { }\n}\n");
    HWND window = ::FindWindowW(L"BriskForm", L"StoredVisible");
    ASSERT_TRUE(window);
    EXPECT_TRUE(::IsWindowVisible(window));
    EXPECT_TRUE(::FindWindowExW(window, nullptr, L"Edit", nullptr));
}
