// The event being handled. A handler may destroy the very component whose event it serves (or
// that component's window); what it destroys is taken from its owner at once but freed only
// once the outermost event has returned, so that no code still on the way back through the
// event touches freed memory. The same holds for a control's peer, whose window may be handling
// the very message that led to its control letting go of it.
#pragma once

#include <memory>
#include <variant>
#include <vector>

namespace brisk {

class ControlPeer;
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

    // An event's work under way: from its start until it returns or throws. An event that
    // arrives while another's work waits in a loop of its own (a box it opened) comes on top.
    class WorkUnderWay {
      public:
        WorkUnderWay() { ++worksUnderWay_; }
        ~WorkUnderWay() { --worksUnderWay_; }
        WorkUnderWay(const WorkUnderWay&) = delete;
        WorkUnderWay& operator=(const WorkUnderWay&) = delete;
    };
    // How many events' works are under way now, the asking one's included.
    static int WorksUnderWay() { return worksUnderWay_; }
    // Keeps what is released until the outermost event returns (or frees it now outside any
    // event, or when no list is kept).
    static void ReleaseLater(std::unique_ptr<TComponent> component);
    static void ReleaseLater(std::unique_ptr<ControlPeer> peer);

    // What waits to be freed, in the order of release. The platform keeps it, and lets it go only
    // after every window: the windows' own ends are events that may release more.
    using Released =
        std::vector<std::variant<std::unique_ptr<TComponent>, std::unique_ptr<ControlPeer>>>;
    static void KeepReleasedIn(Released* list) { released_ = list; }

  private:
    template <class T> static void Keep(std::unique_ptr<T> object);
    static void FreeReleased() noexcept;
    static inline int depth_ = 0;
    static inline int worksUnderWay_ = 0;
    static inline Released* released_ = nullptr;
};

} // namespace brisk
