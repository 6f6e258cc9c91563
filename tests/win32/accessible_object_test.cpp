// The Win32 back end's translation for assistive technology, in the program's own process under
// Wine: the spin control's window answers with an object made from the core's description, the
// accessibility libraries are loaded only by the first request, a default action steps once from
// the message loop, a held button is pressed, the buttons are simple children without a value, a
// failing description is an error code, and an object held after its control is gone fails as
// disconnected.
#include "another_form.h"
#include "brisk/application.h"
#include "brisk/edit.h"
#include "brisk/form.h"
#include "brisk/updown.h"
#include "pump.h"

#include <windows.h>
// After windows.h:
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <new>
#include <oleacc.h>
#include <string>

using namespace brisk;

namespace {

using AccessibleObjectFromWindowFunction = HRESULT(WINAPI*)(HWND, DWORD, REFIID, void**);

// Loaded by name, so that this test's own imports do not load the library it checks.
AccessibleObjectFromWindowFunction LoadAccessibleObjectFromWindow() {
    HMODULE oleacc = ::LoadLibraryW(L"oleacc.dll");
    return reinterpret_cast<AccessibleObjectFromWindowFunction>(
        reinterpret_cast<void (*)()>(::GetProcAddress(oleacc, "AccessibleObjectFromWindow")));
}

VARIANT Child(LONG id) {
    VARIANT v{};
    v.vt = VT_I4;
    v.lVal = id;
    return v;
}

// How long a default action posted to the spin control's window may take on a loaded machine.
constexpr std::chrono::seconds ActionLimit(20);

// A spin control whose buttons' descriptions can be made to fail, as when memory runs out while
// one is being described.
class DescribedUpDown final : public TUpDown {
  public:
    using TUpDown::TUpDown;
    bool failing = false;

  protected:
    void DescribePart(AccessibleChild child, AccessibleElement& element,
                      TRect& place) const override {
        if (failing) throw std::bad_alloc();
        TUpDown::DescribePart(child, element, place);
    }
};

class Win32AccessibleTest : public ::testing::Test {
  protected:
    Win32AccessibleTest() {
        form = std::make_unique<TForm>(nullptr);
        form->SetCaption("Win32AccessibleTest");
        upDown = &form->CreateOwned<DescribedUpDown>();
        upDown->SetName("UpDown1");
        upDown->SetParent(form.get());
        upDown->SetMax(30);
        upDown->SetPosition(1);
        upDown->OnClick = [this](TObject*, TUDBtnType) { ++clicks; };
        edit = &form->CreateOwned<TEdit>();
        edit->SetParent(form.get());
        form->Show();
        HWND window = ::FindWindowW(L"BriskForm", L"Win32AccessibleTest");
        spinWindow = ::FindWindowExW(window, nullptr, L"BriskUpDown", nullptr);
    }

    IAccessible* Ask() {
        static const auto fromWindow = LoadAccessibleObjectFromWindow();
        IAccessible* object = nullptr;
        EXPECT_EQ(fromWindow(spinWindow, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                             reinterpret_cast<void**>(&object)),
                  S_OK);
        return object;
    }

    std::unique_ptr<TForm> form;
    DescribedUpDown* upDown = nullptr;
    TEdit* edit = nullptr;
    HWND spinWindow = nullptr;
    int clicks = 0;
};

std::wstring Name(IAccessible& object, LONG child) {
    BSTR name = nullptr;
    if (FAILED(object.get_accName(Child(child), &name)) || !name) return L"";
    std::wstring text(name, ::SysStringLen(name));
    ::SysFreeString(name);
    return text;
}

LONG State(IAccessible& object, LONG child) {
    VARIANT state{};
    return object.get_accState(Child(child), &state) == S_OK ? state.lVal : -1;
}

// The client-area point in the middle of a button, as a mouse message carries it.
LPARAM Middle(const TUpDown& upDown, TUDBtnType button) {
    const TRect r = upDown.ButtonRect(button);
    return MAKELPARAM((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
}

} // namespace

// First, before any other test asks: a program that nobody asks loads no accessibility library.
TEST_F(Win32AccessibleTest, TheFirstRequestLoadsTheLibrariesAndGetsTheDescription) {
    ASSERT_TRUE(spinWindow);
    EXPECT_EQ(::GetModuleHandleW(L"oleacc.dll"), nullptr) << "loaded before anyone asked";
    IAccessible* object = Ask();
    ASSERT_TRUE(object);
    VARIANT role{};
    EXPECT_EQ(object->get_accRole(Child(CHILDID_SELF), &role), S_OK);
    EXPECT_EQ(role.lVal, ROLE_SYSTEM_SPINBUTTON);
    EXPECT_EQ(Name(*object, CHILDID_SELF), L"UpDown1");
    EXPECT_EQ(Name(*object, 1), L"Increase");
    BSTR value = nullptr;
    EXPECT_EQ(object->get_accValue(Child(CHILDID_SELF), &value), S_OK);
    EXPECT_STREQ(value, L"1");
    ::SysFreeString(value);
    EXPECT_EQ(object->put_accValue(Child(CHILDID_SELF), nullptr), E_NOTIMPL) << "read-only";
    EXPECT_EQ(object->get_accName(Child(3), &value), E_INVALIDARG);
    IAccessible* again = Ask();
    EXPECT_EQ(again, object) << "one object per window";
    again->Release();
    object->Release();
}

TEST_F(Win32AccessibleTest, ADefaultActionStepsOnceFromTheMessageLoop) {
    IAccessible* object = Ask();
    ASSERT_TRUE(object);
    EXPECT_EQ(object->accDoDefaultAction(Child(1)), S_OK);
    EXPECT_TRUE(support::PumpUntil([&] { return clicks == 1; }, ActionLimit));
    EXPECT_EQ(upDown->Position(), 2);
    EXPECT_EQ(object->accDoDefaultAction(Child(CHILDID_SELF)), DISP_E_MEMBERNOTFOUND);
    upDown->SetEnabled(false);
    EXPECT_EQ(object->accDoDefaultAction(Child(2)), E_FAIL);
    VARIANT state{};
    object->get_accState(Child(2), &state);
    EXPECT_EQ(state.lVal & STATE_SYSTEM_UNAVAILABLE, STATE_SYSTEM_UNAVAILABLE);
    support::PumpPending();
    EXPECT_EQ(clicks, 1);
    object->Release();
}

// A handler run by a default action may move the spin control out of its window: the window that
// is handling the posted action goes at once, and soundly.
TEST_F(Win32AccessibleTest, ADefaultActionWhoseHandlerMovesTheControlAway) {
    for (const bool intoAnotherWindow : {true, false}) {
        SCOPED_TRACE(intoAnotherWindow ? "into another window" : "out of every window");
        AnotherForm other("Win32AccessibleTest.other");
        IAccessible* object = Ask();
        ASSERT_TRUE(object);
        upDown->OnClick = [&](TObject*, TUDBtnType) {
            ++clicks;
            upDown->SetParent(intoAnotherWindow ? &other.form : nullptr);
        };
        HWND old = spinWindow;
        EXPECT_EQ(object->accDoDefaultAction(Child(1)), S_OK);
        EXPECT_TRUE(support::PumpUntil([&] { return clicks == 1; }, ActionLimit));
        EXPECT_FALSE(::IsWindow(old));
        EXPECT_EQ(other.Child(L"BriskUpDown") != nullptr, intoAnotherWindow);
        object->Release();
        // Back where it was, for the next round.
        upDown->SetParent(form.get());
        spinWindow = ::FindWindowExW(::FindWindowW(L"BriskForm", L"Win32AccessibleTest"), nullptr,
                                     L"BriskUpDown", nullptr);
        clicks = 0;
    }
}

// The buttons are children 1 and 2, simple elements that this object answers for; they show no
// value, so asking for one is asking for a property they do not have.
TEST_F(Win32AccessibleTest, TheTwoButtonsAreSimpleChildrenWithoutAValue) {
    IAccessible* object = Ask();
    ASSERT_TRUE(object);
    const struct {
        LONG child;
        HRESULT asObject;
        HRESULT value;
    } cases[] = {
        {1, S_FALSE, DISP_E_MEMBERNOTFOUND},
        {2, S_FALSE, DISP_E_MEMBERNOTFOUND},
        {3, E_INVALIDARG, E_INVALIDARG},
    };
    for (const auto& c : cases) {
        IDispatch* child = nullptr;
        EXPECT_EQ(object->get_accChild(Child(c.child), &child), c.asObject) << c.child;
        EXPECT_EQ(child, nullptr) << c.child;
        BSTR value = nullptr;
        EXPECT_EQ(object->get_accValue(Child(c.child), &value), c.value) << c.child;
        EXPECT_EQ(value, nullptr) << c.child << ": nothing for the client to free";
    }
    object->Release();
}

TEST_F(Win32AccessibleTest, AButtonHeldDownIsPressedUntilItsRelease) {
    IAccessible* object = Ask();
    ASSERT_TRUE(object);
    const LPARAM upper = Middle(*upDown, TUDBtnType::btNext);
    ::SendMessageW(spinWindow, WM_LBUTTONDOWN, MK_LBUTTON, upper);
    EXPECT_EQ(State(*object, 1) & (STATE_SYSTEM_PRESSED | STATE_SYSTEM_FOCUSED),
              STATE_SYSTEM_PRESSED)
        << "pressed, not focused: the spin control never takes the focus";
    EXPECT_EQ(State(*object, 2) & STATE_SYSTEM_PRESSED, 0);
    EXPECT_EQ(State(*object, CHILDID_SELF) & STATE_SYSTEM_PRESSED, 0);
    ::SendMessageW(spinWindow, WM_LBUTTONUP, 0, upper);
    EXPECT_EQ(State(*object, 1) & STATE_SYSTEM_PRESSED, 0);
    EXPECT_EQ(clicks, 1);
    object->Release();
}

// The button under the pointer is hot-tracked, as the system's buttons are, until the pointer
// leaves the window.
TEST_F(Win32AccessibleTest, TheButtonUnderThePointerIsHotTracked) {
    IAccessible* object = Ask();
    ASSERT_TRUE(object);
    ::SendMessageW(spinWindow, WM_MOUSEMOVE, 0, Middle(*upDown, TUDBtnType::btPrev));
    EXPECT_EQ(State(*object, 2) & STATE_SYSTEM_HOTTRACKED, STATE_SYSTEM_HOTTRACKED);
    EXPECT_EQ(State(*object, 1) & STATE_SYSTEM_HOTTRACKED, 0);
    EXPECT_EQ(State(*object, CHILDID_SELF) & STATE_SYSTEM_HOTTRACKED, 0);
    ::SendMessageW(spinWindow, WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(State(*object, 2) & STATE_SYSTEM_HOTTRACKED, 0);
    EXPECT_EQ(clicks, 0);
    object->Release();
}

// A description that fails on the way (out of memory) reaches the client as an error code from
// every method that describes an element: nothing unwinds into the caller.
TEST_F(Win32AccessibleTest, AFailingDescriptionIsAnErrorCodeFromEveryMethod) {
    IAccessible* object = Ask();
    ASSERT_TRUE(object);
    const TPoint inside = upDown->ClientToScreen({1, 1});
    BSTR text = nullptr;
    VARIANT v{};
    LONG x = 0, y = 0, w = 0, h = 0;
    const struct {
        const char* method;
        std::function<HRESULT()> call;
    } cases[] = {
        {"get_accName", [&] { return object->get_accName(Child(1), &text); }},
        {"get_accValue", [&] { return object->get_accValue(Child(1), &text); }},
        {"get_accDescription", [&] { return object->get_accDescription(Child(1), &text); }},
        {"get_accDefaultAction", [&] { return object->get_accDefaultAction(Child(1), &text); }},
        {"get_accHelp", [&] { return object->get_accHelp(Child(1), &text); }},
        {"get_accRole", [&] { return object->get_accRole(Child(1), &v); }},
        {"get_accState", [&] { return object->get_accState(Child(1), &v); }},
        {"accLocation", [&] { return object->accLocation(&x, &y, &w, &h, Child(1)); }},
        {"accNavigate", [&] { return object->accNavigate(NAVDIR_DOWN, Child(1), &v); }},
        {"accHitTest", [&] { return object->accHitTest(inside.X, inside.Y, &v); }},
        {"accDoDefaultAction", [&] { return object->accDoDefaultAction(Child(1)); }},
    };
    upDown->failing = true;
    for (const auto& c : cases) {
        HRESULT answer = S_OK;
        EXPECT_NO_THROW(answer = c.call()) << c.method;
        EXPECT_EQ(answer, E_OUTOFMEMORY) << c.method;
    }
    upDown->failing = false;
    EXPECT_EQ(object->accNavigate(NAVDIR_DOWN, Child(1), &v), S_OK) << "described again";
    EXPECT_EQ(v.lVal, 2);
    object->Release();
}

TEST_F(Win32AccessibleTest, AnObjectHeldAfterItsControlIsGoneFailsAsDisconnected) {
    IAccessible* object = Ask();
    ASSERT_TRUE(object);
    EXPECT_EQ(object->accDoDefaultAction(Child(1)), S_OK); // posted to a window about to go
    form.reset();
    EXPECT_FALSE(::IsWindow(spinWindow));
    BSTR name = nullptr;
    EXPECT_EQ(object->get_accName(Child(CHILDID_SELF), &name), RPC_E_DISCONNECTED);
    EXPECT_EQ(name, nullptr);
    LONG count = -1;
    EXPECT_EQ(object->get_accChildCount(&count), RPC_E_DISCONNECTED);
    EXPECT_EQ(object->accDoDefaultAction(Child(1)), RPC_E_DISCONNECTED);
    VARIANT hit{};
    EXPECT_EQ(object->accHitTest(0, 0, &hit), RPC_E_DISCONNECTED);
    IDispatch* parent = nullptr;
    EXPECT_EQ(object->get_accParent(&parent), RPC_E_DISCONNECTED);
    support::PumpPending();
    EXPECT_EQ(clicks, 0) << "the posted action died with the window";
    object->Release(); // the last reference: the object goes without touching the control
}
