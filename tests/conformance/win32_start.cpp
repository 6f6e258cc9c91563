// The suite's start under Wine: the library's process entry runs it as it runs a program's start,
// with the platform up, and the process ends with GoogleTest's code.
#include "brisk/program_start.h"

#include <gtest/gtest.h>

int brisk::ProgramStart(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
