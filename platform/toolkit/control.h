#ifndef PLATFORM_TOOLKIT_CONTROL_H_
#define PLATFORM_TOOLKIT_CONTROL_H_

#include <functional>
#include <memory>
#include <string>

class QWidget;

// The window toolkit: a small API with the concepts of a classic Win32 form
// toolkit (forms, docked controls, accept and cancel buttons, window-less
// timers), built over Qt 6 Widgets. Qt stays inside this folder. Every text is
// UTF-8. Positions and sizes are pixels of the parent's client area. All of
// it is used from the GUI thread only; the QApplication is created on first use.
namespace platform::toolkit {

// Arguments of a click or tick event; carries nothing.
struct EventArgs {};

class Control;
using EventHandler = std::function<void(Control& sender, const EventArgs& args)>;

enum class Dock { None, Fill };

struct Padding {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// Base of every control. A control owns its widget; adding it to a parent
// (Form::addControl, Panel::addControl) places it there without passing
// ownership, so fields that hold controls may be destroyed in any order.
class Control {
 public:
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  void setText(const std::string& text);
  std::string text() const;

  void setLocation(int x, int y);
  void setSize(int width, int height);
  int left() const;
  int top() const;
  // For a Form these are the outer size (frame and caption included).
  virtual int width() const;
  virtual int height() const;

  void setEnabled(bool enabled);
  bool enabled() const;

  // Dock::Fill makes the control fill its parent's client area inside the
  // parent's dock padding, following every resize.
  void setDock(Dock dock);
  Dock dock() const;

  // For the toolkit's own use (and its tests).
  QWidget* widget() const;

 protected:
  explicit Control(QWidget* widget);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace platform::toolkit

#endif  // PLATFORM_TOOLKIT_CONTROL_H_
