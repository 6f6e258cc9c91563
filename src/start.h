// The program's start-up steps, run by its start (main.cpp); the tests run them too, and the test
// programs start their own windows with them.
#pragma once

#include "brisk/application.h"

// Readies the application, makes the main window `form` from its stored definition, and runs the
// event loop until the window closes; returns the exit code. The platform is ready before this
// runs.
template <class Form> int RunProgram(Form*& form) {
    brisk::RequireDerivedFormResource = true;
    brisk::Application->Initialize();
    brisk::Application->CreateForm(form);
    brisk::Application->Run();
    return 0;
}

// The program's start: its main window, Form1.
int RunProgram();
