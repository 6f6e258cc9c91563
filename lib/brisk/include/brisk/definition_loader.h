// Applies a parsed stored definition to a form: creates its children by class name, sets the
// properties in stored order, binds events and published fields by name.
#pragma once

#include "brisk/definition.h"

#include <string_view>

namespace brisk {

class TComponent;
class TForm;

class DefinitionLoader {
  public:
    // Errors are DefinitionError "<resource>:<line>: <what>"; the components made for the form
    // are then gone again, and the form keeps the properties read before the error.
    static void Load(TForm& form, const DefinitionObject& root, std::string_view resourceName);

    // For the loader's own steps: a component being loaded defers work (a label's sizing) until
    // it hears that loading is over.
    static void MarkLoading(TComponent& component, bool loading);
    static void NotifyLoaded(TComponent& component);
    // Once reading is over: makes the windows of the controls read, if the form has one.
    static void MakeLoadedPeers(TForm& form);
};

} // namespace brisk
