#include "platform/toolkit/timer.h"

#include <QTimer>
#include <algorithm>

#include "platform/toolkit/application.h"
#include "platform/toolkit/control.h"
#include "platform/toolkit/dialogs.h"

namespace platform::toolkit {

struct Timer::State {
  QTimer timer;  // without parent: it belongs to no window
  TickHandler handler;
  int interval = 100;
};

Timer::Timer() {
  ensureApplication();
  state_ = std::make_unique<State>();
  State* state = state_.get();
  // Qt's default coarse timers may tick up to 5 % of the interval early; a
  // pause that spaces requests to a web site must last its whole length.
  state->timer.setTimerType(Qt::PreciseTimer);
  // Qt delivers no tick of a timer while its previous tick is still handled,
  // so a nested loop inside the handler (a message box, the error dialog)
  // never runs the handler again inside itself.
  QObject::connect(&state->timer, &QTimer::timeout, &state->timer, [this, state] {
    if (!state->handler) return;
    // A copy: the handler may replace itself or destroy the timer.
    TickHandler handler = state->handler;
    runGuarded([&] { handler(*this, EventArgs{}); });
  });
}

Timer::~Timer() = default;

void Timer::setOnTick(TickHandler handler) { state_->handler = std::move(handler); }

void Timer::setInterval(int milliseconds) { state_->interval = milliseconds; }

int Timer::interval() const { return state_->interval; }

void Timer::setEnabled(bool enabled) {
  if (enabled)
    start();
  else
    stop();
}

bool Timer::enabled() const { return state_->timer.isActive(); }

// A window system's timer runs no faster than every few milliseconds; an
// interval of 0 would tick on every pass of the loop.
void Timer::start() { state_->timer.start(std::max(state_->interval, 1)); }

void Timer::stop() { state_->timer.stop(); }

}  // namespace platform::toolkit
