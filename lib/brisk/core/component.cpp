// Components: what they own, names found without regard to case, and the order in which owned
// components go.
#include "brisk/component.h"

#include "brisk/event_scope.h"

#include <algorithm>
#include <cassert>

namespace brisk {

namespace {
char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
} // namespace

bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return LowerAscii(x) == LowerAscii(y);
           });
}

TComponent::~TComponent() {
    DestroyComponents();
}

TComponent& TComponent::Adopt(std::unique_ptr<TComponent> component) {
    assert(component && component->owner_ == this);
    components_.push_back(std::move(component));
    return *components_.back();
}

void TComponent::DestroyOwned(TComponent& component) {
    auto it = std::find_if(components_.begin(), components_.end(),
                           [&](const auto& owned) { return owned.get() == &component; });
    assert(it != components_.end());
    // Take it out of the list first: its destructor may look its owner's components up.
    std::unique_ptr<TComponent> doomed = std::move(*it);
    components_.erase(it);
    // A handler may free the component whose event it serves: the event finishes first.
    EventScope::ReleaseLater(std::move(doomed));
}

TComponent* TComponent::FindComponent(std::string_view name) const {
    if (name.empty()) return nullptr;
    for (const auto& c : components_)
        if (SameName(c->Name(), name)) return c.get();
    return nullptr;
}

void TComponent::DestroyComponents() {
    // The newest goes first. Each has left the list before its destructor runs at the end of the
    // loop body, and the list is read afresh every round, so a destructor may change it.
    while (!components_.empty()) {
        std::unique_ptr<TComponent> last = std::move(components_.back());
        components_.pop_back();
    }
}

} // namespace brisk

namespace brisk {
bool NameLess::operator()(std::string_view a, std::string_view b) const {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return LowerAscii(x) < LowerAscii(y);
    });
}
} // namespace brisk
