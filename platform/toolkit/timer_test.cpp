#include "platform/toolkit/timer.h"

#include <gtest/gtest.h>

#include <QTest>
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
  CloseGuard guard(progress);
  Timer timer;
  std::vector<bool> shownAtTick;
  timer.setOnTick([&](Timer& sender, const EventArgs&) {
    EXPECT_EQ(&timer, &sender);
    shownAtTick.push_back(progress.visible());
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
  timer.setInterval(1);
  timer.start();
  EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 2; }, kBound));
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
  EXPECT_TRUE(QTest::qWaitFor([&] { return innerTicks >= 5 && outerTicks >= 2; }, kBound));
  outer.stop();
  inner.stop();
  EXPECT_EQ(1, deepest);
}

TEST(Timer, AFailureInATickReachesTheErrorDialogAndTheTimerGoesOn) {
  testing_support::ScopedResponder responder({"Continue"});
  Timer timer;
  int ticks = 0;
  timer.setOnTick([&](Timer&, const EventArgs&) {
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
