// The program's start-up: the platform is ready before this runs; the loop ends when the main
// window closes.
#include "brisk/application.h"
#include "unit1.h"

using namespace brisk;

int main() {
    RequireDerivedFormResource = true;
    Application->Initialize();
    Application->CreateForm(Form1);
    Application->Run();
    return 0;
}
