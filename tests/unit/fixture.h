// A fresh platform on the headless back end for each test, with the shipped window definition.
#pragma once

#include "brisk/application.h"
#include "brisk/headless/headless_backend.h"
#include "brisk/platform.h"
#include "shipped_definition.h"
#include "unit1.h"

#include <gtest/gtest.h>

class HeadlessTest : public ::testing::Test {
  protected:
    HeadlessTest() {
        platform = ShippedHeadlessPlatform(headless, system);
        brisk::RequireDerivedFormResource = false;
        Form1 = nullptr;
        K = 0;
    }
    ~HeadlessTest() override {
        platform.reset();
        Form1 = nullptr;
    }

    // The two halves of the back end: the windows with the simulated person at them, and the
    // system's services.
    brisk::headless::HeadlessBackend* headless = nullptr;
    brisk::headless::HeadlessSystem* system = nullptr;
    std::unique_ptr<brisk::Platform> platform;
};

// The counter window made from its stored definition and shown, as at start-up.
class CounterWindowTest : public HeadlessTest {
  protected:
    CounterWindowTest() {
        brisk::Application->CreateForm(Form1);
        Form1->Show(); // and its field has the focus
    }
    void Click(brisk::TUDBtnType b) { headless->Click(*Form1->UpDown1, b); }
    std::string Field() const { return Form1->Edit1->Text(); }
    std::string Caption() const { return Form1->Label1->Caption(); }
    static constexpr auto Up = brisk::TUDBtnType::btNext;
    static constexpr auto Down = brisk::TUDBtnType::btPrev;
};
