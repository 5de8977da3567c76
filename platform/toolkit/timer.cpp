#include "platform/toolkit/timer.h"

#include <errno.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <algorithm>
#include <cstdint>

#include "platform/errors.h"
#include "platform/toolkit/application.h"
#include "platform/toolkit/control.h"
#include "platform/toolkit/dialogs.h"

namespace platform::toolkit {

// The timer is a kernel timer (timerfd, CLOCK_MONOTONIC) watched by the event
// loop, not a QTimer: Qt rounds every wait for a timer up to a whole
// millisecond from the moment the loop goes to sleep, so the work the loop
// does after a tick (laying out and painting what the tick changed) would add
// to every interval. The kernel timer expires at its time to the nanosecond,
// whatever the loop did in between, and never early.
struct Timer::State {
  int fd = -1;
  std::unique_ptr<QSocketNotifier> notifier;  // without parent: it belongs to no window
  TickHandler handler;
  int interval = 100;
  bool active = false;
  bool inTick = false;
  // Cleared when the timer is destroyed, which a handler may do.
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);

  void arm(int milliseconds) {
    itimerspec when{};
    when.it_value.tv_sec = milliseconds / 1000;
    when.it_value.tv_nsec = static_cast<long>(milliseconds % 1000) * 1000000;
    when.it_interval = when.it_value;
    if (::timerfd_settime(fd, 0, &when, nullptr) != 0)
      throw systemFailure("Cannot set a timer", errno);
  }
  // Setting the timer also drops the expiries not read yet, so a tick that
  // was due when the timer stopped never comes.
  void disarm() {
    itimerspec none{};
    ::timerfd_settime(fd, 0, &none, nullptr);
  }
};

Timer::Timer() {
  ensureApplication();
  state_ = std::make_unique<State>();
  State* state = state_.get();
  state->fd = ::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
  if (state->fd < 0) throw systemFailure("Cannot create a timer", errno);
  state->notifier = std::make_unique<QSocketNotifier>(state->fd, QSocketNotifier::Read);
  state->notifier->setEnabled(false);
  QObject::connect(state->notifier.get(), &QSocketNotifier::activated, state->notifier.get(),
                   [this, state] {
                     uint64_t expirations = 0;
                     if (::read(state->fd, &expirations, sizeof expirations) <= 0) return;
                     if (!state->active || state->inTick || !state->handler) return;
                     // No tick while the previous one is handled, so a nested
                     // loop inside the handler (a message box, the error
                     // dialog) never runs the handler again inside itself.
                     state->inTick = true;
                     const std::shared_ptr<bool> alive = state->alive;
                     // A copy: the handler may replace itself or destroy the timer.
                     TickHandler handler = state->handler;
                     runGuarded([&] { handler(*this, EventArgs{}); });
                     if (*alive) state->inTick = false;
                   });
}

Timer::~Timer() {
  *state_->alive = false;
  state_->notifier.reset();
  ::close(state_->fd);
}

void Timer::setOnTick(TickHandler handler) { state_->handler = std::move(handler); }

void Timer::setInterval(int milliseconds) { state_->interval = milliseconds; }

int Timer::interval() const { return state_->interval; }

void Timer::setEnabled(bool enabled) {
  if (enabled)
    start();
  else
    stop();
}

bool Timer::enabled() const { return state_->active; }

// An interval of 0 would tick on every pass of the loop; the shortest is 1 ms.
void Timer::start() {
  state_->arm(std::max(state_->interval, 1));
  state_->active = true;
  state_->notifier->setEnabled(true);
}

void Timer::stop() {
  state_->active = false;
  state_->notifier->setEnabled(false);
  state_->disarm();
}

}  // namespace platform::toolkit
