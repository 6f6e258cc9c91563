#include "brisk/class_registry.h"

#include "brisk/edit.h"
#include "brisk/form.h"
#include "brisk/label.h"
#include "brisk/updown.h"

#include <limits>

namespace brisk {

// ---- Value conversions ----------------------------------------------------------------------

namespace {

std::int64_t IntegerInRange(const DefinitionValue& v, std::int64_t min, std::int64_t max) {
    if (v.kind != DefinitionValue::Kind::Integer || v.integer < min || v.integer > max)
        throw BadValue{"a whole number from " + std::to_string(min) + " to " + std::to_string(max) +
                       " expected"};
    return v.integer;
}

} // namespace

std::int16_t ValueAsInt16(const DefinitionValue& v) {
    return static_cast<std::int16_t>(IntegerInRange(v, std::numeric_limits<std::int16_t>::min(),
                                                    std::numeric_limits<std::int16_t>::max()));
}

std::int32_t ValueAsInt32(const DefinitionValue& v) {
    return static_cast<std::int32_t>(IntegerInRange(v, std::numeric_limits<std::int32_t>::min(),
                                                    std::numeric_limits<std::int32_t>::max()));
}

int ValueAsCoordinate(const DefinitionValue& v) {
    return static_cast<int>(IntegerInRange(v, -CoordinateLimit, CoordinateLimit));
}

bool ValueAsBool(const DefinitionValue& v) {
    if (v.kind == DefinitionValue::Kind::Identifier) {
        if (SameName(v.text, "true")) return true;
        if (SameName(v.text, "false")) return false;
    }
    throw BadValue{"true or false expected"};
}

const std::string& ValueAsString(const DefinitionValue& v) {
    if (v.kind != DefinitionValue::Kind::String)
        throw BadValue{"a string in double quotes expected"};
    return v.text;
}

const std::string& ValueAsIdentifier(const DefinitionValue& v) {
    if (v.kind != DefinitionValue::Kind::Identifier) throw BadValue{"a name expected"};
    return v.text;
}

// ---- The registry ---------------------------------------------------------------------------

namespace {
// Each class describes its stored properties beside its own code.
constexpr const ClassInfo* StandardClasses[] = {&TControl::StoredClass, &TWinControl::StoredClass,
                                                &TForm::StoredClass,    &TEdit::StoredClass,
                                                &TLabel::StoredClass,   &TUpDown::StoredClass};
} // namespace

const ClassRegistry& ClassRegistry::Standard() {
    static constexpr ClassRegistry registry{StandardClasses};
    return registry;
}

const ClassInfo* ClassRegistry::Find(std::string_view className) const {
    for (const ClassInfo* info : classes_)
        if (SameName(info->name, className)) return info;
    return nullptr;
}

const PropertySetter* ClassRegistry::FindProperty(std::string_view className,
                                                  std::string_view property) const {
    for (const ClassInfo* info = Find(className); info; info = info->parent)
        for (const PropertyInfo& p : info->properties)
            if (SameName(p.name, property)) return &p.set;
    return nullptr;
}

} // namespace brisk
