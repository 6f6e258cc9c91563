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

// Registers a setter that receives the component as its own class. The setter is a lambda without
// captures, made afresh inside a plain function of the registry's setter type.
template <class T, class F> void Property(ClassInfo& info, const char* name, F) {
    static_assert(std::is_empty_v<F>, "a property setter captures nothing");
    info.properties[name] = [](TComponent& c, const DefinitionValue& v, LoadContext& ctx) {
        F{}(dynamic_cast<T&>(c), v, ctx);
    };
}

template <class T> std::unique_ptr<TComponent> Make(TComponent* owner) {
    return std::make_unique<T>(owner);
}

void RegisterControl(ClassRegistry& r) {
    ClassInfo info{"TControl", "", nullptr, false, {}};
    using V = const DefinitionValue&;
    using C = LoadContext&;
    Property<TControl>(info, "Left", [](TControl& c, V v, C) { c.SetLeft(ValueAsCoordinate(v)); });
    Property<TControl>(info, "Top", [](TControl& c, V v, C) { c.SetTop(ValueAsCoordinate(v)); });
    Property<TControl>(info, "Width",
                       [](TControl& c, V v, C) { c.SetWidth(ValueAsCoordinate(v)); });
    Property<TControl>(info, "Height",
                       [](TControl& c, V v, C) { c.SetHeight(ValueAsCoordinate(v)); });
    Property<TControl>(info, "Enabled", [](TControl& c, V v, C) { c.SetEnabled(ValueAsBool(v)); });
    Property<TControl>(info, "Visible", [](TControl& c, V v, C) { c.SetVisible(ValueAsBool(v)); });
    Property<TControl>(info, "ParentColor",
                       [](TControl& c, V v, C) { c.SetParentColor(ValueAsBool(v)); });
    Property<TControl>(info, "AccessibleName",
                       [](TControl& c, V v, C) { c.SetAccessibleName(ValueAsString(v)); });
    r.Register(std::move(info));

    ClassInfo win{"TWinControl", "TControl", nullptr, false, {}};
    Property<TWinControl>(win, "TabOrder",
                          [](TWinControl& c, V v, C) { c.SetTabOrder(ValueAsInt16(v)); });
    r.Register(std::move(win));
}

void RegisterForm(ClassRegistry& r) {
    using V = const DefinitionValue&;
    using C = LoadContext&;
    ClassInfo info{"TForm", "TWinControl", nullptr, true, {}};
    Property<TForm>(info, "Caption", [](TForm& f, V v, C) { f.SetCaption(ValueAsString(v)); });
    Property<TForm>(info, "ClientWidth",
                    [](TForm& f, V v, C) { f.SetClientWidth(ValueAsCoordinate(v)); });
    Property<TForm>(info, "ClientHeight",
                    [](TForm& f, V v, C) { f.SetClientHeight(ValueAsCoordinate(v)); });
    Property<TForm>(info, "LibraryVersion",
                    [](TForm& f, V v, C) { f.SetLibraryVersion(ValueAsString(v)); });
    r.Register(std::move(info));
}

void RegisterEditAndLabel(ClassRegistry& r) {
    using V = const DefinitionValue&;
    using C = LoadContext&;
    ClassInfo edit{"TEdit", "TWinControl", &Make<TEdit>, false, {}};
    Property<TEdit>(edit, "Text", [](TEdit& e, V v, C) { e.SetText(ValueAsString(v)); });
    r.Register(std::move(edit));

    ClassInfo label{"TLabel", "TControl", &Make<TLabel>, false, {}};
    Property<TLabel>(label, "Caption", [](TLabel& l, V v, C) { l.SetCaption(ValueAsString(v)); });
    Property<TLabel>(label, "AutoSize", [](TLabel& l, V v, C) { l.SetAutoSize(ValueAsBool(v)); });
    r.Register(std::move(label));
}

void RegisterUpDown(ClassRegistry& r) {
    using V = const DefinitionValue&;
    using C = LoadContext&;
    using U = TUpDown;
    ClassInfo info{"TUpDown", "TWinControl", &Make<TUpDown>, false, {}};
    Property<U>(info, "Min", [](U& u, V v, C) { u.SetMin(ValueAsInt16(v)); });
    Property<U>(info, "Max", [](U& u, V v, C) { u.SetMax(ValueAsInt16(v)); });
    Property<U>(info, "Position", [](U& u, V v, C) { u.SetPosition(ValueAsInt16(v)); });
    Property<U>(info, "Increment", [](U& u, V v, C) { u.SetIncrement(ValueAsInt32(v)); });
    Property<U>(info, "Wrap", [](U& u, V v, C) { u.SetWrap(ValueAsBool(v)); });
    Property<U>(info, "ArrowKeys", [](U& u, V v, C) { u.SetArrowKeys(ValueAsBool(v)); });
    Property<U>(info, "Thousands", [](U& u, V v, C) { u.SetThousands(ValueAsBool(v)); });
    Property<U>(info, "Orientation", [](U& u, V v, C) {
        u.SetOrientation(
            EnumValue<TUDOrientation>(v, {{"udHorizontal", TUDOrientation::udHorizontal},
                                          {"udVertical", TUDOrientation::udVertical}}));
    });
    Property<U>(info, "AlignButton", [](U& u, V v, C) {
        u.SetAlignButton(EnumValue<TUDAlignButton>(v, {{"udLeft", TUDAlignButton::udLeft},
                                                       {"udRight", TUDAlignButton::udRight},
                                                       {"udTop", TUDAlignButton::udTop},
                                                       {"udBottom", TUDAlignButton::udBottom}}));
    });
    Property<U>(info, "Associate", [](U& u, V v, C ctx) {
        // The field may come later in the definition: tie once every component exists.
        const std::string name = ValueAsIdentifier(v);
        ctx.afterCreation.push_back([&u, name, &form = ctx.form] {
            auto* field = form.FindComponentOf<TWinControl>(name);
            if (!field) throw BadValue{"no control named '" + name + "' to tie to"};
            u.SetAssociate(field);
        });
    });
    Property<U>(info, "OnClick",
                [](U& u, V v, C ctx) { u.OnClick = HandlerValue<TUDClickEvent>(v, ctx); });
    Property<U>(info, "OnChanging",
                [](U& u, V v, C ctx) { u.OnChanging = HandlerValue<TUDChangingEvent>(v, ctx); });
    Property<U>(info, "OnChangingEx", [](U& u, V v, C ctx) {
        u.OnChangingEx = HandlerValue<TUDChangingEventEx>(v, ctx);
    });
    r.Register(std::move(info));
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

const ClassRegistry& ClassRegistry::Standard() {
    static const ClassRegistry registry = [] {
        ClassRegistry r;
        RegisterControl(r);
        RegisterForm(r);
        RegisterEditAndLabel(r);
        RegisterUpDown(r);
        return r;
    }();
    return registry;
}

void ClassRegistry::Register(ClassInfo info) {
    std::string name = info.name;
    classes_.insert_or_assign(std::move(name), std::move(info));
}

const ClassInfo* ClassRegistry::Find(std::string_view className) const {
    auto it = classes_.find(className);
    return it == classes_.end() ? nullptr : &it->second;
}

const PropertySetter* ClassRegistry::FindProperty(std::string_view className,
                                                  std::string_view property) const {
    for (const ClassInfo* info = Find(className); info; info = Find(info->parentName)) {
        auto it = info->properties.find(property);
        if (it != info->properties.end()) return &it->second;
        if (info->parentName.empty()) break;
    }
    return nullptr;
}

} // namespace brisk
