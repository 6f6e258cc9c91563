#include "brisk/class_registry.h"

#include "brisk/edit.h"
#include "brisk/form.h"
#include "brisk/label.h"
#include "brisk/updown.h"

#include <limits>
#include <type_traits>
#include <utility>

namespace brisk {

// ---- Value conversions ----------------------------------------------------------------------

namespace {

std::int64_t IntegerInRange(const DefinitionValue& v, std::int64_t min, std::int64_t max) {
    if (v.kind != DefinitionValue::Kind::Integer || v.integer < min || v.integer > max)
        throw BadValue{"a whole number from " + std::to_string(min) + " to " + std::to_string(max) +
                       " expected"};
    return v.integer;
}

template <class E>
E EnumValue(const DefinitionValue& v, std::initializer_list<std::pair<const char*, E>> names) {
    const std::string& name = ValueAsIdentifier(v);
    std::string choices;
    for (const auto& [text, value] : names) {
        if (SameName(name, text)) return value;
        choices += choices.empty() ? text : std::string(", ") + text;
    }
    throw BadValue{"one of " + choices + " expected"};
}

template <class Event> Event HandlerValue(const DefinitionValue& v, LoadContext& context) {
    const std::string& name = ValueAsIdentifier(v);
    bool found = false;
    const Event* handler = context.published.template FindMethod<Event>(name, found);
    if (!found)
        throw BadValue{"unknown handler '" + name + "': " + context.form.ClassName() +
                       " publishes no method of that name"};
    if (!handler) throw BadValue{"handler '" + name + "' does not fit this event"};
    return *handler;
}

// A setter that receives the component as its own class: the lambda, which captures nothing, is
// made afresh inside a plain function of the registry's setter type.
template <class T, class F> constexpr PropertyInfo Property(std::string_view name, F) {
    static_assert(std::is_empty_v<F>, "a property setter captures nothing");
    return {name, [](TComponent& c, const DefinitionValue& v, LoadContext& ctx) {
                F{}(dynamic_cast<T&>(c), v, ctx);
            }};
}

template <class T> std::unique_ptr<TComponent> Make(TComponent* owner) {
    return std::make_unique<T>(owner);
}

using V = const DefinitionValue&;
using C = LoadContext&;

constexpr PropertyInfo ControlProperties[] = {
    Property<TControl>("Left", [](TControl& c, V v, C) { c.SetLeft(ValueAsCoordinate(v)); }),
    Property<TControl>("Top", [](TControl& c, V v, C) { c.SetTop(ValueAsCoordinate(v)); }),
    Property<TControl>("Width", [](TControl& c, V v, C) { c.SetWidth(ValueAsCoordinate(v)); }),
    Property<TControl>("Height", [](TControl& c, V v, C) { c.SetHeight(ValueAsCoordinate(v)); }),
    Property<TControl>("Enabled", [](TControl& c, V v, C) { c.SetEnabled(ValueAsBool(v)); }),
    Property<TControl>("Visible", [](TControl& c, V v, C) { c.SetVisible(ValueAsBool(v)); }),
    Property<TControl>("ParentColor",
                       [](TControl& c, V v, C) { c.SetParentColor(ValueAsBool(v)); }),
    Property<TControl>("AccessibleName",
                       [](TControl& c, V v, C) { c.SetAccessibleName(ValueAsString(v)); }),
};

constexpr PropertyInfo WinControlProperties[] = {
    Property<TWinControl>("TabOrder",
                          [](TWinControl& c, V v, C) { c.SetTabOrder(ValueAsInt16(v)); }),
};

constexpr PropertyInfo FormProperties[] = {
    Property<TForm>("Caption", [](TForm& f, V v, C) { f.SetCaption(ValueAsString(v)); }),
    Property<TForm>("ClientWidth",
                    [](TForm& f, V v, C) { f.SetClientWidth(ValueAsCoordinate(v)); }),
    Property<TForm>("ClientHeight",
                    [](TForm& f, V v, C) { f.SetClientHeight(ValueAsCoordinate(v)); }),
    Property<TForm>("LibraryVersion",
                    [](TForm& f, V v, C) { f.SetLibraryVersion(ValueAsString(v)); }),
};

constexpr PropertyInfo EditProperties[] = {
    Property<TEdit>("Text", [](TEdit& e, V v, C) { e.SetText(ValueAsString(v)); }),
};

constexpr PropertyInfo LabelProperties[] = {
    Property<TLabel>("Caption", [](TLabel& l, V v, C) { l.SetCaption(ValueAsString(v)); }),
    Property<TLabel>("AutoSize", [](TLabel& l, V v, C) { l.SetAutoSize(ValueAsBool(v)); }),
};

using U = TUpDown;
constexpr PropertyInfo UpDownProperties[] = {
    Property<U>("Min", [](U& u, V v, C) { u.SetMin(ValueAsInt16(v)); }),
    Property<U>("Max", [](U& u, V v, C) { u.SetMax(ValueAsInt16(v)); }),
    Property<U>("Position", [](U& u, V v, C) { u.SetPosition(ValueAsInt16(v)); }),
    Property<U>("Increment", [](U& u, V v, C) { u.SetIncrement(ValueAsInt32(v)); }),
    Property<U>("Wrap", [](U& u, V v, C) { u.SetWrap(ValueAsBool(v)); }),
    Property<U>("ArrowKeys", [](U& u, V v, C) { u.SetArrowKeys(ValueAsBool(v)); }),
    Property<U>("Thousands", [](U& u, V v, C) { u.SetThousands(ValueAsBool(v)); }),
    Property<U>("Orientation",
                [](U& u, V v, C) {
                    u.SetOrientation(EnumValue<TUDOrientation>(
                        v, {{"udHorizontal", TUDOrientation::udHorizontal},
                            {"udVertical", TUDOrientation::udVertical}}));
                }),
    Property<U>("AlignButton",
                [](U& u, V v, C) {
                    u.SetAlignButton(
                        EnumValue<TUDAlignButton>(v, {{"udLeft", TUDAlignButton::udLeft},
                                                      {"udRight", TUDAlignButton::udRight},
                                                      {"udTop", TUDAlignButton::udTop},
                                                      {"udBottom", TUDAlignButton::udBottom}}));
                }),
    Property<U>("Associate",
                [](U& u, V v, C ctx) {
                    // The field may come later in the definition: tie once every component
                    // exists.
                    const std::string name = ValueAsIdentifier(v);
                    ctx.afterCreation.push_back([&u, name, &form = ctx.form] {
                        auto* field = form.FindComponentOf<TWinControl>(name);
                        if (!field) throw BadValue{"no control named '" + name + "' to tie to"};
                        u.SetAssociate(field);
                    });
                }),
    Property<U>("OnClick",
                [](U& u, V v, C ctx) { u.OnClick = HandlerValue<TUDClickEvent>(v, ctx); }),
    Property<U>("OnChanging",
                [](U& u, V v, C ctx) { u.OnChanging = HandlerValue<TUDChangingEvent>(v, ctx); }),
    Property<U>(
        "OnChangingEx",
        [](U& u, V v, C ctx) { u.OnChangingEx = HandlerValue<TUDChangingEventEx>(v, ctx); }),
};

constexpr ClassInfo ControlClass{"TControl", nullptr, nullptr, false, ControlProperties};
constexpr ClassInfo WinControlClass{"TWinControl", &ControlClass, nullptr, false,
                                    WinControlProperties};
constexpr ClassInfo FormClass{"TForm", &WinControlClass, nullptr, true, FormProperties};
constexpr ClassInfo EditClass{"TEdit", &WinControlClass, &Make<TEdit>, false, EditProperties};
constexpr ClassInfo LabelClass{"TLabel", &ControlClass, &Make<TLabel>, false, LabelProperties};
constexpr ClassInfo UpDownClass{"TUpDown", &WinControlClass, &Make<TUpDown>, false,
                                UpDownProperties};

constexpr const ClassInfo* StandardClasses[] = {&ControlClass, &WinControlClass, &FormClass,
                                                &EditClass,    &LabelClass,      &UpDownClass};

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
