// The event under way: what a handler destroys is kept until the outermost event has returned.
#include "brisk/event_scope.h"

#include "brisk/component.h"
#include "brisk/window_system.h"

namespace brisk {

EventScope::~EventScope() {
    if (depth_ == 1) FreeReleased();
    --depth_;
}

template <class T> void EventScope::Keep(std::unique_ptr<T> object) {
    if (!Running() || !released_) return; // `object` goes now
    released_->emplace_back(std::move(object));
}

void EventScope::ReleaseLater(std::unique_ptr<TComponent> component) {
    Keep(std::move(component));
}

void EventScope::ReleaseLater(std::unique_ptr<ControlPeer> peer) {
    Keep(std::move(peer));
}

void EventScope::FreeReleased() noexcept {
    if (!released_) return;
    // Still inside the event while freeing: a destructor that releases more adds to the list, so
    // the list is walked by index and read again each time.
    for (std::size_t i = 0; i < released_->size(); ++i) {
        auto doomed = std::move((*released_)[i]);
    }
    released_->clear();
}

} // namespace brisk
