#include "brisk/event_scope.h"

#include "brisk/component.h"

#include <vector>

namespace brisk {

namespace {
// In the order of release: a window released before its controls goes first and takes them.
std::vector<std::unique_ptr<TComponent>>& Released() {
    static std::vector<std::unique_ptr<TComponent>> released;
    return released;
}
} // namespace

EventScope::~EventScope() {
    if (depth_ == 1) FreeReleased();
    --depth_;
}

void EventScope::ReleaseLater(std::unique_ptr<TComponent> component) {
    if (!Running()) return; // `component` goes now
    Released().push_back(std::move(component));
}

void EventScope::FreeReleased() noexcept {
    // Still inside the event while freeing: a destructor that releases more adds to the list.
    auto& released = Released();
    for (std::size_t i = 0; i < released.size(); ++i) {
        const std::unique_ptr<TComponent> doomed = std::move(released[i]);
    }
    released.clear();
}

} // namespace brisk
