// The program's window, Form1 from the shipped definition, on the headless back end, clicked as
// the benchmarks click it.
#pragma once

#include "brisk/application.h"
#include "brisk/headless/headless_backend.h"
#include "brisk/platform.h"
#include "shipped_definition.h"
#include "unit1.h"

#include <memory>

class HeadlessProgram {
  public:
    HeadlessProgram() {
        platform = ShippedHeadlessPlatform(headless, system);
        brisk::Application->CreateForm(Form1);
        Form1->Show();
        // The first click ties and moves the control; the measured clicks come after it.
        Click(brisk::TUDBtnType::btNext);
        headless->MovePointerToButton(*Form1->UpDown1, brisk::TUDBtnType::btNext);
    }
    ~HeadlessProgram() { Form1 = nullptr; }

    // One click as the user makes it: press and release on the button (the release steps, runs
    // the handler and sets the caption). Clicks alternate direction to stay inside 0..30, and
    // are spaced past the double-click time.
    void Click(brisk::TUDBtnType button) {
        headless->MovePointerToButton(*Form1->UpDown1, button);
        headless->Press();
        headless->Release();
        headless->Advance(std::chrono::milliseconds(600));
    }
    void ClickPair() {
        Click(brisk::TUDBtnType::btNext);
        Click(brisk::TUDBtnType::btPrev);
        // What the headless windows record for tests (the announcements) is no heap of the core's.
        headless->ForgetRecorded();
    }

    brisk::headless::HeadlessBackend* headless = nullptr;
    brisk::headless::HeadlessSystem* system = nullptr;
    std::unique_ptr<brisk::Platform> platform;
};
