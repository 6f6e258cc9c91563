// The classes known by name, found in the list their registrations make, and the conversions of
// stored values for property setters.
#include "brisk/class_registry.h"

#include "brisk/types.h"

#include <limits>

namespace brisk {

// ---- Value conversions ----------------------------------------------------------------------

namespace {

// Both limits are allowed values. The comparison is made in 64 bits, before any narrowing, so
// 40000 meant for a 16-bit property throws with "from -32768 to 32767" in its message instead of
// wrapping to -25536.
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
    // Only a bare name counts, in any case: TRUE passes, while a quoted "true" or the number 1
    // throws.
    if (v.kind == DefinitionValue::Kind::Identifier) {
        if (SameName(v.text, "true")) return true;
        if (SameName(v.text, "false")) return false;
    }
    throw BadValue{"true or false expected"};
}

// The result refers into the value itself, so a setter that keeps the text must copy it before the
// value goes.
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
// Constant-initialised, so that registrations made while the program's statics are set up
// always find it ready.
constinit const ClassRegistration* registered = nullptr;
} // namespace

// Each registration becomes the new head of a list linked through the registration objects
// themselves. Nothing is allocated, but an object must stay in place for as long as lookups can
// run.
ClassRegistration::ClassRegistration(const ClassInfo& info) noexcept
    : info_(info), next_(registered) {
    registered = this;
}

const ClassInfo* ClassRegistry::Find(std::string_view className) {
    // The newest registration comes first, so of two classes whose names differ only in case the
    // later one is found.
    for (const ClassRegistration* r = registered; r; r = r->next_)
        if (SameName(r->info_.name, className)) return &r->info_;
    return nullptr;
}

// An unknown class and an unknown property both give nullptr; a caller that must tell them apart
// calls Find first.
const PropertySetter* ClassRegistry::FindProperty(std::string_view className,
                                                  std::string_view property) {
    const ClassInfo* info = Find(className);
    return info ? FindProperty(*info, property) : nullptr;
}

const PropertySetter* ClassRegistry::FindProperty(const ClassInfo& info,
                                                  std::string_view property) {
    // The class's own table is searched before its parent's, so a derived class can replace an
    // inherited setter. "Left" asked of TWinControl is missing there and is found in TControl.
    for (const ClassInfo* c = &info; c; c = c->parent)
        for (const PropertyInfo& p : c->properties)
            if (SameName(p.name, property)) return &p.set;
    return nullptr;
}

} // namespace brisk
