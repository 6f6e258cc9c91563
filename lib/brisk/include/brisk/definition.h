// Stored window definitions: the text format and its plain tree.
//
// A definition is one object with its name and class, its properties in stored order and its
// children nested in stored order:
//
//     # comment to the end of the line
//     Form1 : TForm1 {
//         Caption: "Form1"
//         Left: 164
//         UpDown1 : TUpDown {
//             Wrap: false
//             OnClick: UpDown1Click
//         }
//     }
//
// Values are whole numbers (with an optional minus sign), strings in double quotes (with the
// escapes backslash-quote, double backslash, \n, \t and \uXXXX) or identifiers (true, false,
// enumeration values, handler and component names).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace brisk {

struct DefinitionValue {
    enum class Kind { Integer, String, Identifier };
    Kind kind = Kind::Integer;
    std::int64_t integer = 0;
    std::string text;
    int line = 0;
};

struct DefinitionProperty {
    std::string name;
    DefinitionValue value;
    int line = 0;
};

struct DefinitionObject {
    std::string name;
    std::string className;
    int line = 0;
    std::vector<DefinitionProperty> properties;
    std::vector<DefinitionObject> children;
};

// Reads a definition; errors are DefinitionError "<resource>:<line>:<column>: <what>".
DefinitionObject ParseDefinition(std::string_view text, std::string_view resourceName);

} // namespace brisk
