/*
 * Binds the generic start-up steps to this program's main window, Form1.
 */
#include "start.h"

#include "unit1.h"

int RunProgram() {
    return RunProgram(Form1);
}
