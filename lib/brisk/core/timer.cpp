// The core's one timer queue: timers ordered by due time, the back end woken for the earliest.
#include "brisk/timer.h"

#include "brisk/errors.h"
#include "brisk/platform.h"

#include <algorithm>
#include <utility>

namespace brisk {

using std::chrono::milliseconds;

namespace {

// `from + interval`, or the clock's last moment when the sum would pass it: an interval too long
// to fall due never falls due, instead of wrapping round to a time long past.
milliseconds DueAfter(milliseconds from, milliseconds interval) {
    return from > milliseconds::max() - interval ? milliseconds::max() : from + interval;
}

} // namespace

Timer::Timer(std::function<void()> onTick) : queue_(&Timers()), onTick_(std::move(onTick)) {
    queue_->Add(*this);
}

Timer::~Timer() {
    if (queue_) queue_->Remove(*this);
}

void Timer::Start(milliseconds interval) {
    if (!queue_) throw Error("A timer was started after its platform had gone.");
    queue_->Arm(*this, interval);
}

void Timer::Stop() {
    if (queue_) queue_->Disarm(*this);
}

TimerQueue::~TimerQueue() {
    for (Timer* timer : timers_) {
        timer->queue_ = nullptr;
        timer->due_.reset();
    }
}

void TimerQueue::Remove(Timer& timer) {
    std::erase(timers_, &timer);
    if (timer.Active()) ScheduleWakeUp();
}

void TimerQueue::Arm(Timer& timer, milliseconds interval) {
    timer.interval_ = std::max(interval, milliseconds{1});
    timer.due_ = DueAfter(Windowing().Now(), timer.interval_);
    timer.armedAt_ = ++sequence_;
    ScheduleWakeUp();
}

void TimerQueue::Disarm(Timer& timer) {
    if (!std::exchange(timer.due_, std::nullopt)) return;
    ScheduleWakeUp();
}

Timer* TimerQueue::FirstDue(milliseconds now) const {
    Timer* first = nullptr;
    for (Timer* t : timers_) {
        if (!t->due_ || *t->due_ > now) continue;
        if (!first || *t->due_ < *first->due_ ||
            (*t->due_ == *first->due_ && t->armedAt_ < first->armedAt_))
            first = t;
    }
    return first;
}

void TimerQueue::RunDue() {
    struct WakeUpAfter {
        const TimerQueue& queue;
        ~WakeUpAfter() { queue.ScheduleWakeUp(); }
    } wakeUpAfter{*this};
    const milliseconds now = Windowing().Now();
    while (Timer* timer = FirstDue(now)) {
        // A timer that fell due while the thread was busy runs once, now, and counts its next
        // interval from now, as the system's timer message does: no burst of ticks follows a
        // slow handler.
        timer->due_ = DueAfter(now, timer->interval_);
        // A copy runs: the tick may destroy its own timer.
        auto tick = timer->onTick_;
        tick();
    }
}

int TimerQueue::ActiveCount() const {
    return static_cast<int>(std::ranges::count_if(timers_, &Timer::Active));
}

void TimerQueue::ScheduleWakeUp() const {
    if (!HasWindowing()) return;
    std::optional<milliseconds> earliest;
    for (const Timer* t : timers_)
        if (t->due_ && (!earliest || *t->due_ < *earliest)) earliest = t->due_;
    Windowing().WakeAt(earliest);
}

} // namespace brisk
