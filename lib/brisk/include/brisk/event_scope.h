// The event being handled. A handler may destroy the very component whose event it serves (or
// that component's window); what it destroys is taken from its owner at once but freed only
// once the outermost event has returned, so that no code still on the way back through the
// event touches freed memory.
#pragma once

#include <memory>

namespace brisk {

class TComponent;

class EventScope {
  public:
    EventScope() { ++depth_; }
    // At the end of the outermost event, frees what was released during it.
    ~EventScope();
    EventScope(const EventScope&) = delete;
    EventScope& operator=(const EventScope&) = delete;

    // Whether an event is being handled now.
    static bool Running() { return depth_ > 0; }
    // Keeps `component` until the outermost event returns (or frees it now outside any event).
    static void ReleaseLater(std::unique_ptr<TComponent> component);

  private:
    static void FreeReleased() noexcept;
    static inline int depth_ = 0;
};

} // namespace brisk
