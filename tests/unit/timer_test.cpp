// The core's timer queue at its edges: several timers, slow and failing ticks, timers that go
// while armed or inside their own tick, the platform's end, and intervals too long to fall due.
#include "brisk/errors.h"
#include "brisk/timer.h"
#include "fixture.h"

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace std::chrono_literals;
using std::chrono::milliseconds;

namespace {

class TimerQueueTest : public HeadlessTest {
  protected:
    // A tick that records which timer ran, and when by the clock.
    std::function<void()> Recording(std::string name) {
        return
            [this, name] { ticks.push_back(name + "@" + std::to_string(headless->Now().count())); };
    }
    std::vector<std::string> ticks;
};

TEST_F(TimerQueueTest, TwoTimersWakeTheProgramAtTheEarlierAndRunInTurn) {
    brisk::Timer slow(Recording("slow"));
    brisk::Timer fast(Recording("fast"));
    slow.Start(500ms);
    fast.Start(200ms);
    EXPECT_EQ(headless->WakeUpDue(), 200ms);
    headless->Advance(1000ms);
    EXPECT_EQ(ticks, (std::vector<std::string>{"fast@200", "fast@400", "slow@500", "fast@600",
                                               "fast@800", "slow@1000", "fast@1000"}));
    EXPECT_EQ(headless->WakeUps(), 6) << "one wake-up for the two timers due at 1000";
}

TEST_F(TimerQueueTest, ASlowTickCountsTheNextIntervalFromItsOwnTimeWithNoBurst) {
    brisk::Timer timer(Recording("tick"));
    timer.Start(100ms);
    headless->Spend(350ms); // the thread is busy past three due times
    headless->Advance(0ms);
    EXPECT_EQ(ticks, std::vector<std::string>{"tick@350"});
    EXPECT_EQ(headless->WakeUpDue(), 450ms);
    headless->Advance(100ms);
    EXPECT_EQ(ticks, (std::vector<std::string>{"tick@350", "tick@450"}));
}

TEST_F(TimerQueueTest, AThrowingTickStillLeavesTheNextWakeUpAsked) {
    brisk::Timer failing([] { throw std::runtime_error("tick failed"); });
    failing.Start(100ms);
    headless->Spend(100ms);
    EXPECT_THROW(brisk::TimersDue(), std::runtime_error);
    EXPECT_EQ(headless->WakeUpDue(), 200ms);
}

TEST_F(TimerQueueTest, ATimerDestroyedWhileArmedTakesItsWakeUpWithIt) {
    auto timer = std::make_unique<brisk::Timer>(Recording("gone"));
    brisk::Timer stopped(Recording("stopped"));
    timer->Start(100ms);
    EXPECT_EQ(headless->WakeUpDue(), 100ms);
    timer.reset();
    EXPECT_EQ(headless->WakeUpDue(), std::nullopt) << "the program is never woken for it";
    headless->Advance(1000ms);
    EXPECT_EQ(headless->WakeUps(), 0);
    EXPECT_TRUE(ticks.empty());
}

// Counts the living copies of a tick, so that a tick can see whether it runs on a live one.
struct TickWitness {
    static inline int living = 0;
    // How many were living once the tick had destroyed its timer.
    static inline int livingAfterDestroy = -1;
    TickWitness() { ++living; }
    TickWitness(const TickWitness&) { ++living; }
    TickWitness& operator=(const TickWitness&) = default;
    ~TickWitness() { --living; }
};

TEST_F(TimerQueueTest, ATimerDestroyedInsideItsOwnTickLetsTheTickRunToItsEnd) {
    std::unique_ptr<brisk::Timer> timer;
    TickWitness::livingAfterDestroy = -1;
    timer = std::make_unique<brisk::Timer>([&timer, witness = TickWitness{}] {
        timer.reset();
        // Nothing captured is read from here on: with the timer gone, the tick may have gone too.
        TickWitness::livingAfterDestroy = TickWitness::living;
    });
    timer->Start(100ms);
    headless->Advance(300ms);
    EXPECT_EQ(timer, nullptr);
    EXPECT_GE(TickWitness::livingAfterDestroy, 1)
        << "the running tick was destroyed under its own feet";
    EXPECT_EQ(TickWitness::living, 0);
    EXPECT_EQ(headless->WakeUpDue(), std::nullopt);
    EXPECT_EQ(headless->WakeUps(), 1);
}

TEST_F(TimerQueueTest, ATimerMadeAfterThePlatformIsGoneFailsClearly) {
    platform.reset();
    try {
        brisk::Timer timer([] {});
        ADD_FAILURE() << "a timer was made with no platform";
    } catch (const brisk::Error& e) {
        EXPECT_STREQ(e.what(), "No platform is installed.");
    }
}

// A timer kept past the platform's end (a program's own object outliving it) is let go by the
// queue: it is no longer armed, stopping and destroying it are harmless, and starting it fails.
TEST_F(TimerQueueTest, ATimerThatOutlivesThePlatformIsLetGo) {
    auto timer = std::make_unique<brisk::Timer>([] {});
    timer->Start(100ms);
    platform.reset();
    EXPECT_FALSE(timer->Active());
    timer->Stop();
    EXPECT_THROW(timer->Start(100ms), brisk::Error);
    timer.reset();
}

// Intervals too long to fall due in any program's life: the timer is armed, never due, and the
// clock moves on without a tick (a tick that fell due at once would repeat in one wake-up: the
// tick stops such a burst, so that the test fails instead of hanging).
TEST_F(TimerQueueTest, AnIntervalTooLongToFallDueNeverFallsDue) {
    for (const milliseconds interval :
         {milliseconds::max(), milliseconds::max() - 1ms, milliseconds::max() / 2 + 1ms}) {
        SCOPED_TRACE(interval.count());
        int fired = 0;
        std::unique_ptr<brisk::Timer> timer;
        timer = std::make_unique<brisk::Timer>([&fired, &timer] {
            if (++fired == 100) timer->Stop();
        });
        headless->Advance(1000ms);
        timer->Start(interval);
        EXPECT_TRUE(timer->Active());
        EXPECT_GT(headless->WakeUpDue(), headless->Now() + 24h * 365 * 1000);
        headless->Advance(24h * 365);
        EXPECT_EQ(fired, 0);
    }
}

// A repeat whose next due time would pass the clock's last moment: on a clock past half its range,
// a timer falls due once, and its repeat, which would pass the clock's end, never falls due,
// instead of wrapping round to a time long past and falling due at once, over and over.
TEST_F(TimerQueueTest, ARepeatPastTheClocksEndNeverFallsDue) {
    int fired = 0;
    std::unique_ptr<brisk::Timer> timer;
    timer = std::make_unique<brisk::Timer>([&fired, &timer] {
        if (++fired == 100) timer->Stop();
    });
    headless->Advance(milliseconds::max() / 2 + 1000ms);
    const milliseconds interval = milliseconds::max() / 3;
    timer->Start(interval);
    headless->Advance(interval);
    EXPECT_EQ(fired, 1) << "the first due time came once";
    EXPECT_EQ(headless->WakeUpDue(), milliseconds::max()) << "the repeat is due at the end";
    headless->Advance(milliseconds::max() - headless->Now() - 1ms);
    EXPECT_EQ(fired, 1);
}

} // namespace
