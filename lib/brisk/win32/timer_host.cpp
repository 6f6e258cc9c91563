#include "timer_host.h"

#include "system_error.h"

#include <algorithm>
#include <limits>

namespace brisk::win32 {

// One timer of the host. It is killed when it goes away, however the core lets go of it.
class TimerHost::Timer final : public TimerPeer {
  public:
    Timer(TimerHost& host, UINT_PTR id) : host_(host), id_(id) {}
    ~Timer() override { host_.Remove(id_); }
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    void Start(std::chrono::milliseconds interval) override { host_.Arm(id_, interval); }
    void Stop() override { host_.Disarm(id_); }

  private:
    TimerHost& host_;
    UINT_PTR id_;
};

TimerHost::TimerHost() {
    CreateNativeWindow({.ClassName = ClassName, .Parent = HWND_MESSAGE, .Bounds = {0, 0, 0, 0}});
}

TimerHost::~TimerHost() {
    // Destroying the window kills every timer still on it.
    DestroyNativeWindow();
}

std::unique_ptr<TimerPeer> TimerHost::CreateTimer(std::function<void()> onTick) {
    const UINT_PTR id = Add(std::make_shared<const std::function<void()>>(std::move(onTick)));
    return std::make_unique<Timer>(*this, id);
}

UINT_PTR TimerHost::Add(Callback onTick) {
    // Ids are never reused, so a WM_TIMER of a removed timer can never reach a new one.
    const UINT_PTR id = nextId_++;
    callbacks_.emplace(id, std::move(onTick));
    return id;
}

void TimerHost::Arm(UINT_PTR id, std::chrono::milliseconds interval) {
    const auto count = std::clamp<long long>(interval.count(), USER_TIMER_MINIMUM,
                                             std::numeric_limits<UINT>::max() / 2);
    // SetTimer with an id already in use replaces that timer: the new interval counts from now.
    if (!::SetTimer(Window(), id, static_cast<UINT>(count), nullptr)) ThrowLastError("SetTimer");
}

void TimerHost::Disarm(UINT_PTR id) {
    ::KillTimer(Window(), id);
}

void TimerHost::Remove(UINT_PTR id) {
    Disarm(id);
    callbacks_.erase(id);
}

void TimerHost::Tick(UINT_PTR id) {
    auto found = callbacks_.find(id);
    if (found == callbacks_.end()) return;
    // Keep the callback alive through the call: the tick may destroy its own timer.
    const Callback onTick = found->second;
    (*onTick)();
}

LRESULT TimerHost::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER) {
        Tick(static_cast<UINT_PTR>(wParam));
        return 0;
    }
    return Default(window, message, wParam, lParam);
}

} // namespace brisk::win32
