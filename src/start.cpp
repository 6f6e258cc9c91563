// The program's start-up steps: the platform's switch, the application initialised, the main form
// made, the loop run.
#include "start.h"

#include "unit1.h"

int RunProgram() {
    return RunProgram(Form1);
}
