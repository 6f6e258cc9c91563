// The program's real start-up code, compiled under another name so that tests can call it.
#define main ProgramMain
#include "../../src/main.cpp"
