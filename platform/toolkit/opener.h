#ifndef PLATFORM_TOOLKIT_OPENER_H_
#define PLATFORM_TOOLKIT_OPENER_H_

class QWidget;

// A form shown modally opens over the window it is opened from, as the
// form toolkit does by default. (Message boxes and the open-file dialog have
// no owner window.)
namespace platform::toolkit {

// Makes the top-level `window`, about to be shown modally, transient for the
// window it is opened from: the innermost modal window, or else the active
// one. The window system then keeps it over that window and places it there.
// With neither, it stays a window of its own.
void makeTransientForOpener(QWidget& window);

// Undoes makeTransientForOpener once the window has closed, so that a later
// plain show() stands on its own again.
void forgetOpener(QWidget& window);

}  // namespace platform::toolkit

#endif  // PLATFORM_TOOLKIT_OPENER_H_
