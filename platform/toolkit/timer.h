#ifndef PLATFORM_TOOLKIT_TIMER_H_
#define PLATFORM_TOOLKIT_TIMER_H_

#include <functional>
#include <memory>

namespace platform::toolkit {

struct EventArgs;

// A timer that belongs to no window: its ticks arrive through whichever event
// loop the GUI thread runs (a modal one included), also after the window that
// started it has closed. No tick comes early: the first one not before one
// interval has passed since start(), the n-th not before n intervals. A
// failure that leaves the tick handler reaches the error dialog.
class Timer {
 public:
  using TickHandler = std::function<void(Timer& sender, const EventArgs& args)>;

  Timer();
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  void setOnTick(TickHandler handler);
  void setInterval(int milliseconds);  // takes effect at the next start
  int interval() const;
  void setEnabled(bool enabled);  // true starts, false stops
  bool enabled() const;
  void start();
  void stop();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace platform::toolkit

#endif  // PLATFORM_TOOLKIT_TIMER_H_
