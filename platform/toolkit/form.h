#ifndef PLATFORM_TOOLKIT_FORM_H_
#define PLATFORM_TOOLKIT_FORM_H_

#include <functional>
#include <memory>
#include <string>

#include "platform/toolkit/control.h"

namespace platform::toolkit {

class Button;

// A top-level window: caption, client size, outer size, sizable frame, dock
// padding, children, accept and cancel buttons, modal display, close.
// Windows of the system derive from it and only add operations.
class Form : public Control {
 public:
  Form();
  ~Form() override;

  void setCaption(const std::string& caption);
  std::string caption() const;

  void setSizable(bool sizable);

  void setClientSize(int width, int height);
  int clientWidth() const;
  int clientHeight() const;

  // The outer size: the client size plus the frame and caption that the
  // window system draws. Before the window is first shown the frame is not
  // known; a size set then is kept as outer size and applied when it is.
  int width() const override;
  int height() const override;
  void setWidth(int width);
  void setHeight(int height);

  void setDockPadding(const Padding& padding);
  Padding dockPadding() const;

  // Places the control in the client area; controls are stacked in the order
  // added, a docked one filling what the padding leaves.
  void addControl(Control& control);

  // Enter presses the accept button and Esc the cancel button, unless the
  // focused control uses the key itself.
  void setAcceptButton(Button& button);
  void setCancelButton(Button& button);

  // Shows the window and returns at once.
  void show();
  // Shows the window modally, over the window it is opened from (the active
  // one), and returns when it has closed; the thread's events (timer ticks
  // included) are handled meanwhile by a nested loop.
  void showDialog();
  // Closes the window (ends showDialog); closing a window never shown has no
  // visible effect. A closed form can be shown again.
  void close();
  bool visible() const;

  // Called, behind the guard of every event, each time the window closes:
  // by close(), by the close box or by the system menu.
  void setOnClosed(std::function<void()> handler);
};

}  // namespace platform::toolkit

#endif  // PLATFORM_TOOLKIT_FORM_H_
