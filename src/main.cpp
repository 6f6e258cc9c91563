// The program's entry: the platform starts before main() and ends after it.
#include "start.h"

int main() {
    return RunProgram();
}
