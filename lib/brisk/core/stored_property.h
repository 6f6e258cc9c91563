// What a class needs to describe its stored properties beside its own code: a setter made from a
// lambda that receives the component as its own class, the maker by class name, and the value
// conversions that only some classes need.
#pragma once

#include "brisk/class_registry.h"
#include "brisk/form.h"
#include "brisk/published.h"

#include <initializer_list>
#include <memory>
#include <type_traits>
#include <utility>

namespace brisk::stored {

using V = const DefinitionValue&;
using C = LoadContext&;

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

// One of an enumeration's values, by its name.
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

// The form's published method named by the value, as a handler of the event type Event.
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

} // namespace brisk::stored
