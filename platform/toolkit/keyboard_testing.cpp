/*
 * Drives a form by keyboard through QtTest, keeping no state of its own: the form's window and
 * Qt's focus carry the effect of one call to the next. A test shows the form, activates it, moves
 * the focus where needed, then presses keys.
 */
#include "platform/toolkit/keyboard_testing.h"

#include <QTest>
#include <QWidget>
#include <QWindow>

#include "platform/toolkit/control.h"
#include "platform/toolkit/form.h"

namespace platform::toolkit {

bool activateForTyping(Form& form, int milliseconds) {
  form.widget()->activateWindow();
  // Activation is only requested above; this wait handles events until it arrives or the time is
  // up.
  return QTest::qWaitForWindowActive(form.widget(), milliseconds);
}

void pressKey(Form& form, Key key) {
  // Null until the window-system window exists, so the form has to be shown first.
  QWindow* window = form.widget()->windowHandle();
  switch (key) {
    case Key::Tab:
      QTest::keyClick(window, Qt::Key_Tab);
      break;
    case Key::ShiftTab:
      // The window system reports Shift+Tab as Backtab with Shift held.
      QTest::keyClick(window, Qt::Key_Backtab, Qt::ShiftModifier);
      break;
    case Key::Return:
      QTest::keyClick(window, Qt::Key_Return);
      break;
    case Key::CtrlZ:
      QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
      break;
  }
}

void focus(Control& control) { control.widget()->setFocus(Qt::OtherFocusReason); }

bool hasFocus(const Control& control) { return control.widget()->hasFocus(); }

}  // namespace platform::toolkit
