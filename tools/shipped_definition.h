// The main window's stored definition as the executable carries it, read from the repository
// (the target shipped_definition passes its path as DECADES_FORM1_PATH), so tests and benchmarks
// load what ships.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

inline std::string ShippedDefinition() {
    std::ifstream file(DECADES_FORM1_PATH, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}
