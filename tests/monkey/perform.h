// Doing an action on the program: real input through the system, or a change made as another
// program makes it. Returns once the input is sent or the change handled; the caller waits for
// the program to settle.
#pragma once

#include "actions.h"
#include "program_under_test.h"

namespace monkey {

// `spinWidth` is the spin control's own width, which no tie changes: a field is moved and sized
// only where the control still fits beside it in the form.
void Perform(const Action& action, const ProgramUnderTest& program, LONG spinWidth);

} // namespace monkey
