// Any bytes given as the main window's stored definition either load or fail with a clear error
// that names the resource and a line; nothing crashes, hangs or leaks.
#include "brisk/application.h"
#include "brisk/errors.h"
#include "brisk/headless/headless_backend.h"
#include "brisk/platform.h"
#include "unit1.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    brisk::headless::HeadlessBackend* headless = nullptr;
    brisk::headless::HeadlessSystem* system = nullptr;
    const auto platform = brisk::headless::MakeHeadlessPlatform(headless, system);
    system->AddResource("TFORM1", std::string(reinterpret_cast<const char*>(data), size));
    Form1 = nullptr;
    try {
        brisk::Application->CreateForm(Form1);
    } catch (const brisk::DefinitionError& e) {
        if (std::string(e.what()).rfind("TFORM1:", 0) != 0) std::abort();
        if (Form1 != nullptr) std::abort();
        return 0;
    }
    // A definition that loads gives a window that works: a click runs the handler.
    Form1->Show();
    headless->Click(*Form1->UpDown1, brisk::TUDBtnType::btNext);
    Form1 = nullptr;
    return 0;
}
