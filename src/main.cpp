// The program's start: the library's process entry runs it once the platform is up, and the
// process ends with the code it returns.
#include "brisk/program_start.h"
#include "start.h"

int brisk::ProgramStart(int, char**) {
    return RunProgram();
}
