/*
 * Runs real timers through real event loops and checks when ticks come, when they must not, and
 * what a handler may do to its timer. Ticks arrive only while a loop runs, so the tests turn one
 * with QTest's waits or a modal form, and the handlers record into locals captured by reference.
 * Lower time bounds are strict and upper ones loose: a late tick passes while the wait ends within
 * kBound, an early one fails.
 */
#include "platform/toolkit/timer.h"

#include <gtest/gtest.h>

#include <QTest>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/toolkit/control.h"
#include "platform/toolkit/form.h"
#include "platform/toolkit/test_support.h"
#include "testing/scoped_responder.h"

namespace platform::toolkit {
namespace {

constexpr int kBound = 5000;  // milliseconds a test waits at most

TEST(Timer, TicksInsideAModalLoopAndOnAfterItsWindowClosed) {
  Form progress;
  // Declared after the form, so it is destroyed first: its time-out handler holds a reference to
  // the form.
  CloseGuard guard(progress);
  Timer timer;
  std::vector<bool> shownAtTick;
  timer.setOnTick([&](Timer& sender, const EventArgs&) {
    EXPECT_EQ(&timer, &sender);
    shownAtTick.push_back(progress.visible());
    // The third tick records true before it closes the form, so showDialog returns with exactly
    // three entries, and entries four to six come from the wait below.
    if (shownAtTick.size() == 3) progress.close();
  });
  timer.setInterval(1);
  timer.start();
  progress.showDialog();
  EXPECT_EQ((std::vector<bool>{true, true, true}), shownAtTick);
  EXPECT_TRUE(timer.enabled());
  EXPECT_TRUE(QTest::qWaitFor([&] { return shownAtTick.size() >= 6; }, kBound));
  timer.stop();
  EXPECT_FALSE(shownAtTick.back()) << "ticks after the window closed";
}

TEST(Timer, EnabledStartsAndStopsAndIntervalIsKept) {
  Timer timer;
  EXPECT_FALSE(timer.enabled());
  timer.setInterval(1500);
  EXPECT_EQ(1500, timer.interval());
  timer.setEnabled(true);
  EXPECT_TRUE(timer.enabled());
  timer.setEnabled(false);
  EXPECT_FALSE(timer.enabled());
  int ticks = 0;
  timer.setOnTick([&](Timer&, const EventArgs&) { ++ticks; });
  // The first start used 1500 ms and was stopped at once; the new interval counts from the next
  // start.
  timer.setInterval(1);
  timer.start();
  EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 2; }, kBound));
}

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// The word loop's 10 ms ticks, each of which stops the timer and starts it
// again, and the 1500 ms pause after an online access: each tick waits at
// least its interval after its start. A timer that rounds its time-out to a
// boundary of the clock is early from some phases and late from others, so
// the pauses start on every fourth tick, over some 300 ms. (These tests wait
// for real: the lower bound is the point.)
TEST(Timer, ATickComesNoEarlierThanItsIntervalAfterTheStart) {
  constexpr int kTick = 10;
  constexpr size_t kTicks = 32;
  constexpr int kPause = 1500;
  constexpr size_t kPauses = 8;

  struct Pause {
    Timer timer;
    Clock::time_point started;
  };
  // Held by pointer because each handler keeps a reference to its Pause, which must not move when
  // the vector grows.
  std::vector<std::unique_ptr<Pause>> pauses;
  std::vector<Clock::duration> pauseWaits;
  auto startPause = [&] {
    Pause& pause = *pauses.emplace_back(std::make_unique<Pause>());
    pause.timer.setOnTick([&pause, &pauseWaits](Timer& sender, const EventArgs&) {
      pauseWaits.push_back(Clock::now() - pause.started);
      sender.stop();
    });
    pause.timer.setInterval(kPause);
    // Read before start(), so the measured wait can only be longer than the timer's own. Read
    // afterwards, a correct tick could look early.
    pause.started = Clock::now();
    pause.timer.start();
  };

  Timer ticker;
  std::vector<Clock::duration> tickWaits;
  Clock::time_point tickStarted;
  ticker.setOnTick([&](Timer&, const EventArgs&) {
    // Measured first, so that the work of starting a pause does not lengthen the wait and hide an
    // early tick.
    tickWaits.push_back(Clock::now() - tickStarted);
    ticker.stop();
    // 32 / 8 = 4, so ticks 1, 5, 9 and so on up to 29 start the eight pauses.
    if (tickWaits.size() % (kTicks / kPauses) == 1) startPause();
    // Returning with the ticker stopped keeps the count at exactly 32, which the equality in the
    // wait below relies on.
    if (tickWaits.size() == kTicks) return;
    tickStarted = Clock::now();
    ticker.start();
  });
  ticker.setInterval(kTick);
  tickStarted = Clock::now();
  ticker.start();
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return tickWaits.size() == kTicks && pauseWaits.size() == kPauses; }, kBound));

  auto shown = [](Clock::duration wait) {
    // In microseconds, since a wait of 9.7 ms would be cut to 9 in whole milliseconds; here it
    // shows as 9700 us.
    return std::to_string(std::chrono::duration_cast<std::chrono::microseconds>(wait).count()) +
           " us";
  };
  for (size_t i = 0; i < tickWaits.size(); ++i)
    EXPECT_GE(tickWaits[i], milliseconds(kTick))
        << "tick " << i << " after " << shown(tickWaits[i]);
  for (size_t i = 0; i < pauseWaits.size(); ++i)
    EXPECT_GE(pauseWaits[i], milliseconds(kPause))
        << "pause " << i << " after " << shown(pauseWaits[i]);
}

// A timer left running: its n-th tick comes no earlier than n intervals after
// the start.
TEST(Timer, RepeatedTicksComeNoEarlierThanTheirIntervalsAfterTheStart) {
  constexpr int kInterval = 10;
  constexpr size_t kTicks = 20;
  Timer timer;
  std::vector<Clock::time_point> ticks;
  timer.setOnTick([&](Timer&, const EventArgs&) {
    ticks.push_back(Clock::now());
    if (ticks.size() == kTicks) timer.stop();
  });
  timer.setInterval(kInterval);
  const Clock::time_point started = Clock::now();
  timer.start();
  ASSERT_TRUE(QTest::qWaitFor([&] { return ticks.size() == kTicks; }, kBound));
  // Tick 0 is due at 10 ms and tick 19 at 200 ms. Expiries that pile up are read as one tick,
  // which can only push later ticks further back.
  for (size_t i = 0; i < ticks.size(); ++i)
    EXPECT_GE(ticks[i] - started, milliseconds(kInterval * static_cast<int>(i + 1)))
        << "tick " << i;
}

TEST(Timer, ATickThatArrivesWhileTheHandlerRunsANestedLoopIsDropped) {
  Timer outer;
  Timer inner;
  Form dialog;
  CloseGuard guard(dialog);
  int depth = 0;
  int deepest = 0;
  int outerTicks = 0;
  int innerTicks = 0;
  outer.setOnTick([&](Timer&, const EventArgs&) {
    ++outerTicks;
    // A handler entered again inside itself would raise depth to 2, and deepest would keep that
    // value after the return.
    deepest = std::max(deepest, ++depth);
    if (outerTicks == 1) dialog.showDialog();  // the outer timer keeps running meanwhile
    --depth;
  });
  inner.setOnTick([&](Timer&, const EventArgs&) {
    if (++innerTicks == 5) dialog.close();
  });
  outer.setInterval(1);
  inner.setInterval(2);
  inner.start();
  outer.start();
  // A second outer tick shows that ticks resume once the handler that showed the dialog has
  // returned.
  EXPECT_TRUE(QTest::qWaitFor([&] { return innerTicks >= 5 && outerTicks >= 2; }, kBound));
  outer.stop();
  inner.stop();
  EXPECT_EQ(1, deepest);
}

TEST(Timer, ATickDueWhenTheTimerStopsNeverComes) {
  Timer timer;
  int ticks = 0;
  timer.setOnTick([&](Timer&, const EventArgs&) { ++ticks; });
  timer.setInterval(1);
  timer.start();
  // Due several times over, but the loop has not come round to deliver it.
  const Clock::time_point due = Clock::now() + milliseconds(5);
  // Spins without running the event loop, so the expiries gather unread in the kernel timer.
  while (Clock::now() < due) {
  }
  timer.stop();
  // Gives the loop time to deliver a tick that had survived stop().
  QTest::qWait(50);
  EXPECT_EQ(0, ticks);
  timer.start();
  EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 1; }, kBound)) << "started again, it ticks";
  timer.stop();
}

TEST(Timer, AHandlerMayDestroyItsTimer) {
  auto timer = std::make_unique<Timer>();
  int ticks = 0;
  timer->setOnTick([&](Timer&, const EventArgs&) {
    ++ticks;
    // Destroys the timer while its handler runs. The timer calls a copy of the handler, so these
    // captures stay valid, and it checks its alive flag before touching its state again.
    timer.reset();
  });
  timer->setInterval(1);
  timer->start();
  EXPECT_TRUE(QTest::qWaitFor([&] { return timer == nullptr; }, kBound));
  QTest::qWait(20);
  EXPECT_EQ(1, ticks);
}

TEST(Timer, AFailureInATickReachesTheErrorDialogAndTheTimerGoesOn) {
  testing_support::ScopedResponder responder({"Continue"});
  Timer timer;
  int ticks = 0;
  timer.setOnTick([&](Timer&, const EventArgs&) {
    // Only the first tick throws, hence the single request expected below; reaching three ticks
    // shows that the failure did not leave the timer marked as still in a tick.
    if (++ticks == 1) throw FatalError("index out of range");
  });
  timer.setInterval(1);
  timer.start();
  EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 3; }, kBound));
  timer.stop();
  ASSERT_EQ(1u, responder.requests().size());
  EXPECT_EQ(BoxRequest::Kind::ErrorDialog, responder.requests()[0].kind);
  EXPECT_EQ("Error", responder.requests()[0].caption);
  EXPECT_EQ("index out of range", responder.requests()[0].text);
}

TEST(TimerDeathTest, QuitInTheErrorDialogOfATickEndsTheProcessWithStatus1) {
  // This style runs the test binary anew for the child process instead of only forking, so the
  // child does not inherit the Qt state of earlier tests.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        testing_support::ScopedResponder responder({"Quit"});
        Timer timer;
        timer.setOnTick([](Timer&, const EventArgs&) { throw Exception("cache.dat: No space"); });
        timer.setInterval(1);
        timer.start();
        static_cast<void>(QTest::qWaitFor([] { return false; }, kBound));
        std::exit(0);  // only when the dialog did not end the process
      },
      testing::ExitedWithCode(1), "");
}

}  // namespace
}  // namespace platform::toolkit
