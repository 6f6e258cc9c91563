// Timers of the core. Every timer of the program is in one queue, ordered here: a back end only
// tells the time (WindowSystem::Now) and wakes the program once the earliest timer is due
// (WindowSystem::WakeAt, then TimersDue). While no timer runs, the program is never woken.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

namespace brisk {

class TimerQueue;

// A repeating timer. Start() (re)arms it with a new interval, counted from now. A timer that
// outlives its platform's queue is let go by it: Stop() and its end do nothing, Start() throws.
class Timer {
  public:
    // `onTick` runs from the event loop each time the timer is due. The platform's queue takes
    // the timer; it throws when no platform is installed.
    explicit Timer(std::function<void()> onTick);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    void Start(std::chrono::milliseconds interval);
    void Stop();
    bool Active() const { return due_.has_value(); }

  private:
    friend class TimerQueue;
    // Nullptr once the queue has gone.
    TimerQueue* queue_;
    std::function<void()> onTick_;
    std::optional<std::chrono::milliseconds> due_;
    std::chrono::milliseconds interval_{0};
    // Of two timers due at once, the one armed first runs first.
    long long armedAt_ = 0;
};

class TimerQueue {
  public:
    TimerQueue() = default;
    // Lets go of the timers that outlive it.
    ~TimerQueue();
    TimerQueue(const TimerQueue&) = delete;
    TimerQueue& operator=(const TimerQueue&) = delete;

    // Runs every timer that is due by the window system's clock, earliest first, then asks for
    // the wake-up of the next one (also when a tick fails: the error goes on to the caller's
    // guard, and the timers still due run at the next wake-up).
    void RunDue();
    int ActiveCount() const;

  private:
    friend class Timer;
    void Add(Timer& timer) { timers_.push_back(&timer); }
    void Remove(Timer& timer);
    void Arm(Timer& timer, std::chrono::milliseconds interval);
    void Disarm(Timer& timer);
    // The timer to run first among those due by `now`, or nullptr.
    Timer* FirstDue(std::chrono::milliseconds now) const;
    // Tells the window system when to wake the program next, or that nothing is waiting.
    void ScheduleWakeUp() const;

    std::vector<Timer*> timers_;
    long long sequence_ = 0;
};

} // namespace brisk
