#include "start.h"

#include "brisk/application.h"
#include "unit1.h"

using namespace brisk;

// The platform is up before this runs; the loop ends when the main window closes.
int RunProgram() {
    RequireDerivedFormResource = true;
    Application->Initialize();
    Application->CreateForm(Form1);
    Application->Run();
    return 0;
}
