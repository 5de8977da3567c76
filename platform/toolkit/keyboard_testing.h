#ifndef PLATFORM_TOOLKIT_KEYBOARD_TESTING_H_
#define PLATFORM_TOOLKIT_KEYBOARD_TESTING_H_

// For tests outside the toolkit: key presses as a user makes them, and the
// keyboard focus. GUI thread only.
namespace platform::toolkit {

class Control;
class Form;

enum class Key { Tab, ShiftTab, Return, CtrlZ };

// Makes the shown `form` the active window, the one that gets key presses;
// false when it has not become active within `milliseconds`.
bool activateForTyping(Form& form, int milliseconds = 5000);

// Presses and releases `key` in the active `form`, delivered as the window
// system delivers it: to the window, which hands it to the focused control.
void pressKey(Form& form, Key key);

// Gives `control` the keyboard focus of its window.
void focus(Control& control);
bool hasFocus(const Control& control);

}  // namespace platform::toolkit

#endif  // PLATFORM_TOOLKIT_KEYBOARD_TESTING_H_
