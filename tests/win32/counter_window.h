// The counter window made from its stored definition and shown, as the program starts it, with
// its windows found and a click as the system delivers it: the fixture of the tests that need the
// program's own window.
#pragma once

#include "brisk/application.h"
#include "brisk/edit.h"
#include "brisk/form.h"
#include "brisk/updown.h"
#include "unit1.h"

#include <windows.h>
// After windows.h:
#include <gtest/gtest.h>

inline LPARAM PointParam(int x, int y) {
    return MAKELPARAM(x, y);
}

class CounterWindow : public ::testing::Test {
  protected:
    CounterWindow() {
        brisk::RequireDerivedFormResource = true;
        brisk::Application->CreateForm(Form1);
        Form1->Show();
        form = static_cast<HWND>(::FindWindowW(L"BriskForm", L"Form1"));
        Locate();
    }
    ~CounterWindow() override {
        if (Form1) brisk::Application->DestroyOwned(*Form1);
        Form1 = nullptr;
    }
    void Locate() {
        spin = ::FindWindowExW(form, nullptr, L"BriskUpDown", nullptr);
        edit = ::FindWindowExW(form, nullptr, L"Edit", nullptr);
    }
    // A press and release on the upper arrow, as the system delivers them to the spin control.
    void ClickUp() {
        const LPARAM point = PointParam(5, 5);
        ::SendMessageW(spin, WM_LBUTTONDOWN, MK_LBUTTON, point);
        ::SendMessageW(spin, WM_LBUTTONUP, 0, point);
    }
    HWND form = nullptr;
    HWND spin = nullptr;
    HWND edit = nullptr;
};
