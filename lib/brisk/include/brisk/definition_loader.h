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
    // Errors are DefinitionError "<resource>:<line>: <what>"; the form may then be half built and
    // is to be destroyed by the caller.
    static void Load(TForm& form, const DefinitionObject& root, std::string_view resourceName);

    // For the loader's own steps: a component being loaded defers work (a label's sizing) until
    // it hears that loading is over.
    static void MarkLoading(TComponent& component, bool loading);
    static void NotifyLoaded(TComponent& component);
    static void ShowLoadedState(TForm& form);
};

} // namespace brisk
