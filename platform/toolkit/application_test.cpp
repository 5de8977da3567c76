/*
 * Runs event loops to check when Application::run and showDialog return and which forms count as
 * modal or open. Events are driven by timers and zero-delay callbacks that are set up before the
 * blocking call and fire once its loop runs. Handlers record what they see in a list or a counter,
 * which is compared after the loops have ended, so the order of entries is what most tests prove.
 */
#include "platform/toolkit/application.h"

#include <gtest/gtest.h>

#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <string>
#include <vector>

#include "platform/toolkit/form.h"
#include "platform/toolkit/test_support.h"
#include "platform/toolkit/timer.h"

namespace platform::toolkit {
namespace {

// The road of a conversion inside the main loop: a handler shows a progress
// window modally, driven by a window-less timer; the progress window closes a
// form that was never shown and then itself; the main loop goes on.
TEST(Application, RunEndsWhenTheMainFormClosesAndNotBefore) {
  Form mainForm;
  Form progress;
  Form neverShown;
  CloseGuard mainGuard(mainForm, 10000);
  CloseGuard progressGuard(progress);
  std::vector<std::string> events;

  Timer progressTimer;
  int progressTicks = 0;
  progressTimer.setOnTick([&](Timer& sender, const EventArgs&) {
    // Stopped on entry and started again for the next tick: ticks 1 and 2 restart the timer, and
    // the third closes the forms.
    sender.stop();
    if (++progressTicks < 3) {
      sender.start();
      return;
    }
    // Closing a form that was never shown must leave both running loops alone.
    neverShown.close();
    progress.close();
    events.push_back("progress closed");
  });

  Timer afterwards;
  int ticksAfterwards = 0;
  afterwards.setOnTick([&](Timer&, const EventArgs&) {
    // Three ticks after the dialog has returned show that the main loop is still handling events.
    if (++ticksAfterwards < 3) return;
    afterwards.stop();
    events.push_back("main closing");
    mainForm.close();
  });

  Timer start;
  start.setOnTick([&](Timer& sender, const EventArgs&) {
    sender.stop();
    events.push_back(mainForm.visible() ? "main shown" : "main hidden");
    progressTimer.setInterval(1);
    progressTimer.start();
    // Blocks in a loop of its own until the progress form closes, while progressTimer, started
    // just before, keeps ticking. Its handler finishes before this call returns, so "progress
    // closed" comes ahead of "dialog returned".
    progress.showDialog();
    events.push_back("dialog returned");
    afterwards.setInterval(1);
    afterwards.start();
  });
  start.setInterval(1);
  // Started before run(), but it can tick only once the loop handles events, when the main form is
  // already shown.
  start.start();

  Application::run(mainForm);
  events.push_back("run returned");
  EXPECT_EQ((std::vector<std::string>{"main shown", "progress closed", "dialog returned",
                                      "main closing", "run returned"}),
            events);
  EXPECT_FALSE(mainForm.visible());
}

TEST(Application, ModalFormIsTheInnermostFormShownModally) {
  Form outer;
  Form inner;
  CloseGuard outerGuard(outer);
  CloseGuard innerGuard(inner);
  std::vector<Form*> seen;
  // Has to be queued before outer.showDialog(), which does not return until the form closes. The
  // inner callback is queued ahead of inner.showDialog() for the same reason.
  QTimer::singleShot(0, [&] {
    seen.push_back(Application::modalForm());
    QTimer::singleShot(0, [&] {
      seen.push_back(Application::modalForm());
      inner.close();
    });
    inner.showDialog();
    // The inner form has closed by now, so the outer one is the innermost again.
    seen.push_back(Application::modalForm());
    outer.close();
  });
  EXPECT_EQ(nullptr, Application::modalForm());
  outer.showDialog();
  EXPECT_EQ((std::vector<Form*>{&outer, &inner, &outer}), seen);
  EXPECT_EQ(nullptr, Application::modalForm());
}

TEST(Application, OpenFormsAreTheFormsShownNow) {
  Form shown;
  Form hidden;
  CloseGuard guard(shown);
  EXPECT_TRUE(Application::openForms().empty());
  shown.show();
  EXPECT_EQ(std::vector<Form*>{&shown}, Application::openForms());
  shown.close();
  EXPECT_TRUE(Application::openForms().empty());
}

TEST(Application, TheCloseBoxOfTheMainFormEndsRun) {
  Form mainForm;
  CloseGuard guard(mainForm);
  // Closes the native window, as the window system does, instead of calling Form::close(). The
  // callback waits for the loop because the window handle exists only once the form has been
  // shown.
  QTimer::singleShot(0, [&] { mainForm.widget()->windowHandle()->close(); });
  Application::run(mainForm);
  EXPECT_FALSE(mainForm.visible());
}

TEST(Application, TheLastWindowClosingDoesNotEndLaterLoops) {
  // The only window on screen closes: Qt's own rule would end the
  // application there, and every loop started afterwards with it.
  Form alone;
  CloseGuard aloneGuard(alone);
  QTimer::singleShot(0, [&] { alone.close(); });
  alone.showDialog();

  Form mainForm;
  CloseGuard mainGuard(mainForm);
  Timer timer;
  int ticks = 0;
  timer.setOnTick([&](Timer&, const EventArgs&) {
    // Only the third tick closes the form, so a loop that ended early would leave the count below
    // 3.
    if (++ticks == 3) mainForm.close();
  });
  timer.setInterval(1);
  timer.start();
  Application::run(mainForm);
  EXPECT_EQ(3, ticks);
}

}  // namespace
}  // namespace platform::toolkit
