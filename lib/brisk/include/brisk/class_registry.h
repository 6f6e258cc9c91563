// Component classes by name, with the properties a stored definition may set on each.
#pragma once

#include "brisk/component.h"
#include "brisk/definition.h"

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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

struct PropertyInfo {
    std::string_view name;
    PropertySetter set;
};

// A class as the loader knows it. The library's classes are constant tables: nothing is built or
// allocated at start-up to find them.
enum class StoredChildren { Refused, Held };

struct ClassInfo {
    std::string_view name;
    // Properties are inherited from the parent class; null for the root.
    const ClassInfo* parent = nullptr;
    // Null for classes that cannot be created by name (forms are made by the application).
    std::unique_ptr<TComponent> (*create)(TComponent* owner) = nullptr;
    // Whether a stored definition may place other components inside one of the class.
    StoredChildren children = StoredChildren::Refused;
    std::span<const PropertyInfo> properties;
    // Whether the class's window shows the control's text, and so tells of each text it is given
    // (a spin control's window shows none: its text is the core's alone).
    bool showsText = true;
};

// Makes a class known by name: each class has one, a constant beside its stored properties, so
// that adding a class touches no list. It lives as long as the program; nothing is allocated.
class ClassRegistration {
  public:
    explicit ClassRegistration(const ClassInfo& info) noexcept;
    ClassRegistration(const ClassRegistration&) = delete;
    ClassRegistration& operator=(const ClassRegistration&) = delete;

  private:
    friend class ClassRegistry;
    const ClassInfo& info_;
    const ClassRegistration* next_;
};

// The classes known by name.
class ClassRegistry {
  public:
    // Names compare without regard to case.
    static const ClassInfo* Find(std::string_view className);
    // The setter for `property` of `className` or one of its ancestors, or nullptr.
    static const PropertySetter* FindProperty(std::string_view className,
                                              std::string_view property);
    static const PropertySetter* FindProperty(const ClassInfo& info, std::string_view property);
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
