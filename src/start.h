// The program's start-up steps, run by its start (main.cpp); the tests run them too.
#pragma once

// Readies the application, makes the main window from its stored definition, and runs the event
// loop until the window closes; returns the exit code.
int RunProgram();
