#ifndef PLATFORM_TOOLKIT_CONTROLS_H_
#define PLATFORM_TOOLKIT_CONTROLS_H_

#include <string>

#include "platform/toolkit/control.h"

namespace platform::toolkit {

enum class Alignment { TopLeft, MiddleCenter };

class Label : public Control {
 public:
  Label();
  void setTextAlign(Alignment alignment);
};

// A push button; "&" in its text marks the access key (Alt + the letter).
class Button : public Control {
 public:
  Button();
  void setOnClick(EventHandler handler);
  // Clicks the button as the user would (the handler runs behind the guard
  // that turns failures into the error dialog).
  void performClick();
};

class CheckBox : public Control {
 public:
  CheckBox();
  void setChecked(bool checked);
  bool checked() const;
};

// A plain container with dock padding of its own.
class Panel : public Control {
 public:
  Panel();
  void setDockPadding(const Padding& padding);
  void addControl(Control& control);
};

// A multi-line editable text. text() gives the text with "\n" line breaks
// (CR LF and lone CR given to setText become "\n"); every other character,
// tabs included, reads back as it was set. Return types a line break; Tab and
// Shift+Tab move the focus on and back, as in every text box here.
class RichTextBox : public Control {
 public:
  RichTextBox();
  std::string selectedText() const;
  // Replaces the selection (inserts at the caret when it is empty) as one
  // step that Ctrl+Z undoes; the caret then stands after the inserted text.
  void setSelectedText(const std::string& text);
  // Selects `length` characters from character `start` (for tests and callers
  // that restore a selection).
  void select(int start, int length);
  // Selects the whole text, so that setSelectedText replaces it undoably
  // (setText starts a new undo history).
  void selectAll();
};

// A plain text box; multi-line and accepting Return when asked.
class TextBox : public Control {
 public:
  TextBox();
  void setMultiline(bool multiline);
  void setAcceptsReturn(bool acceptsReturn);
  // Replaces the (empty) selection at the caret, also while disabled; the
  // caret then stands after the inserted text, so repeated calls append.
  // text() has the text at once. The box lays out what was inserted in one
  // pass of the event loop together, and scrolls to the caret once, when the
  // loop comes round and before it paints: it shows the same at the same time,
  // for less work.
  void setSelectedText(const std::string& text);
};

class ProgressBar : public Control {
 public:
  ProgressBar();
  void setMinimum(int minimum);
  void setMaximum(int maximum);
  void setValue(int value);
  int minimum() const;
  int maximum() const;
  int value() const;
};

}  // namespace platform::toolkit

#endif  // PLATFORM_TOOLKIT_CONTROLS_H_
