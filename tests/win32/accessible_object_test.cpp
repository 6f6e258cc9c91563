// The Win32 back end's translation for assistive technology, in the program's own process under
// Wine: the spin control's window answers with an object made from the core's description, the
// accessibility libraries are loaded only by the first request, a default action steps once from
// the message loop, and an object held after its control is gone fails as disconnected.
#include "brisk/application.h"
#include "brisk/edit.h"
#include "brisk/form.h"
#include "brisk/updown.h"

#include <windows.h>
// After windows.h:
#include <chrono>
#include <gtest/gtest.h>
#include <memory>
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

// Handles this thread's messages until the condition holds or five seconds have passed.
bool PumpUntil(const std::function<bool()>& condition) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        MSG message;
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            ::DispatchMessageW(&message);
        ::Sleep(1);
    }
    return true;
}

class Win32AccessibleTest : public ::testing::Test {
  protected:
    Win32AccessibleTest() {
        form = std::make_unique<TForm>(nullptr);
        form->SetCaption("Win32AccessibleTest");
        upDown = &form->CreateOwned<TUpDown>();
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
        EXPECT_EQ(fromWindow(spinWindow, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                             reinterpret_cast<void**>(&object)),
                  S_OK);
        return object;
    }

    std::unique_ptr<TForm> form;
    TUpDown* upDown = nullptr;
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
    EXPECT_TRUE(PumpUntil([&] { return clicks == 1; }));
    EXPECT_EQ(upDown->Position(), 2);
    EXPECT_EQ(object->accDoDefaultAction(Child(CHILDID_SELF)), DISP_E_MEMBERNOTFOUND);
    upDown->SetEnabled(false);
    EXPECT_EQ(object->accDoDefaultAction(Child(2)), E_FAIL);
    VARIANT state{};
    object->get_accState(Child(2), &state);
    EXPECT_EQ(state.lVal & STATE_SYSTEM_UNAVAILABLE, STATE_SYSTEM_UNAVAILABLE);
    PumpUntil([] { return false; });
    EXPECT_EQ(clicks, 1);
    object->Release();
}

// A handler run by a default action may move the spin control out of its window: the window that
// is handling the posted action goes at once, and soundly.
TEST_F(Win32AccessibleTest, ADefaultActionWhoseHandlerMovesTheControlAway) {
    for (const bool intoAnotherWindow : {true, false}) {
        SCOPED_TRACE(intoAnotherWindow ? "into another window" : "out of every window");
        TForm other(nullptr);
        other.SetCaption("Win32AccessibleTest.other");
        other.Show();
        IAccessible* object = Ask();
        ASSERT_TRUE(object);
        upDown->OnClick = [&](TObject*, TUDBtnType) {
            ++clicks;
            upDown->SetParent(intoAnotherWindow ? &other : nullptr);
        };
        HWND old = spinWindow;
        EXPECT_EQ(object->accDoDefaultAction(Child(1)), S_OK);
        EXPECT_TRUE(PumpUntil([&] { return clicks == 1; }));
        EXPECT_FALSE(::IsWindow(old));
        HWND otherWindow = ::FindWindowW(L"BriskForm", L"Win32AccessibleTest.other");
        EXPECT_EQ(::FindWindowExW(otherWindow, nullptr, L"BriskUpDown", nullptr) != nullptr,
                  intoAnotherWindow);
        object->Release();
        // Back where it was, for the next round.
        upDown->SetParent(form.get());
        spinWindow = ::FindWindowExW(::FindWindowW(L"BriskForm", L"Win32AccessibleTest"), nullptr,
                                     L"BriskUpDown", nullptr);
        clicks = 0;
    }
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
    EXPECT_TRUE(PumpUntil([] { return true; }));
    EXPECT_EQ(clicks, 0) << "the posted action died with the window";
    object->Release(); // the last reference: the object goes without touching the control
}
