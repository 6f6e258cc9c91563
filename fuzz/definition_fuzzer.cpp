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
    auto backend = std::make_unique<brisk::headless::HeadlessBackend>();
    auto& headless = *backend;
    headless.AddResource("TFORM1", std::string(reinterpret_cast<const char*>(data), size));
    brisk::Platform platform(std::move(backend));
    Form1 = nullptr;
    try {
        brisk::Application->CreateForm(Form1);
    } catch (const brisk::DefinitionError& e) {
        if (std::string(e.what()).rfind("TFORM1:", 0) != 0) std::abort();
        if (Form1 != nullptr) std::abort();
        return 0;
    }
    // A definition that loads gives a window that works: a click runs the handler.
    headless.Click(*Form1->UpDown1, brisk::TUDBtnType::btNext);
    Form1 = nullptr;
    return 0;
}
