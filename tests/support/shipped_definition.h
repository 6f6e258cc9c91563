// The main window's stored definition as the executable carries it, read from the repository
// (the target shipped_definition passes its path as DECADES_FORM1_PATH), so tests and benchmarks
// load what ships; and a platform on a fresh headless back end that carries it as TFORM1.
#pragma once

#include "brisk/headless/headless_backend.h"
#include "brisk/platform.h"

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

inline std::string ShippedDefinition() {
    std::ifstream file(DECADES_FORM1_PATH, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The platform owns the back end; `headless` and `system` are set to its parts for driving them.
inline std::unique_ptr<brisk::Platform>
ShippedHeadlessPlatform(brisk::headless::HeadlessBackend*& headless,
                        brisk::headless::HeadlessSystem*& system) {
    auto platform = brisk::headless::MakeHeadlessPlatform(headless, system);
    system->AddResource("TFORM1", ShippedDefinition());
    return platform;
}
