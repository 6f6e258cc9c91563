// The program's own start, defined once by every program on the library. The library owns the
// process entry: it starts the platform, calls this with the command line, tears the platform
// down, and ends the process with the code this returned (an error escaping it is reported and
// ends the program with TApplication::ExitCodeOnEscapedError).
#pragma once

namespace brisk {

int ProgramStart(int argc, char** argv);

} // namespace brisk
