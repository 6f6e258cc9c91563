// What a form class offers by name to its stored definition: fields that receive the created
// controls, and methods that events are bound to.
#pragma once

#include "brisk/component.h"

#include <any>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace brisk {

class PublishedTable {
  public:
    // After loading, `slot` receives the component named `name`; it must be of class T.
    template <class T> void Field(std::string name, T*& slot) {
        fields_.push_back({std::move(name), [&slot](TComponent* found) {
                               slot = dynamic_cast<T*>(found);
                               return slot != nullptr;
                           }});
    }

    // `name` can be bound to any event whose handler type is std::function<void(Args...)>.
    template <class Obj, class... Args>
    void Method(std::string name, Obj* self, void (Obj::*method)(Args...)) {
        methods_[std::move(name)] = std::function<void(Args...)>(
            [self, method](Args... args) { (self->*method)(args...); });
    }

    // The handler published as `name` if it has the event type E, else nullptr. `found` tells
    // whether the name exists at all.
    template <class E> const E* FindMethod(std::string_view name, bool& found) const {
        auto it = methods_.find(name);
        found = it != methods_.end();
        return found ? std::any_cast<E>(&it->second) : nullptr;
    }

    struct FieldBinding {
        std::string Name;
        std::function<bool(TComponent*)> Bind;
    };
    const std::vector<FieldBinding>& Fields() const { return fields_; }

  private:
    std::vector<FieldBinding> fields_;
    std::map<std::string, std::any, NameLess> methods_;
};

} // namespace brisk
