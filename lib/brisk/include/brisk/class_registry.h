// Component classes by name, with the properties a stored definition may set on each.
#pragma once

#include "brisk/component.h"
#include "brisk/definition.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace brisk {

class TComponent;
class TForm;
class PublishedTable;

// What a property setter may need besides the value: the form being loaded and its published
// handlers, and a place to defer work until every component exists.
struct LoadContext {
    TForm& form;
    const PublishedTable& published;
    std::vector<std::function<void()>> afterCreation;
};

// Thrown by value conversions; the loader adds the resource, line and property.
struct BadValue {
    std::string what;
};

// Plain functions: each setter is a small function of its own, with nothing to own or copy.
using PropertySetter = void (*)(TComponent& target, const DefinitionValue& value,
                                LoadContext& context);

struct ClassInfo {
    std::string name;
    std::string parentName; // properties are inherited from the parent class
    // Null for classes that cannot be created by name (forms are made by the application).
    std::unique_ptr<TComponent> (*create)(TComponent* owner) = nullptr;
    bool holdsChildren = false;
    std::map<std::string, PropertySetter, NameLess> properties;
};

class ClassRegistry {
  public:
    // The registry with the library's own classes.
    static const ClassRegistry& Standard();

    void Register(ClassInfo info);
    const ClassInfo* Find(std::string_view className) const;
    // The setter for `property` of `className` or one of its ancestors (names compare without
    // regard to case), or nullptr.
    const PropertySetter* FindProperty(std::string_view className, std::string_view property) const;

  private:
    std::map<std::string, ClassInfo, NameLess> classes_;
};

// Value conversions for setters; each throws BadValue.
std::int16_t ValueAsInt16(const DefinitionValue& v);
std::int32_t ValueAsInt32(const DefinitionValue& v);
// A place or size in pixels, within CoordinateLimit.
int ValueAsCoordinate(const DefinitionValue& v);
bool ValueAsBool(const DefinitionValue& v);
const std::string& ValueAsString(const DefinitionValue& v);
const std::string& ValueAsIdentifier(const DefinitionValue& v);

} // namespace brisk
