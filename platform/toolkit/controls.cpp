#include "platform/toolkit/controls.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTextCursor>
#include <algorithm>

#include "platform/toolkit/container_widget.h"
#include "platform/toolkit/dialogs.h"
#include "platform/toolkit/editor_text.h"
#include "platform/toolkit/widget_support.h"

namespace platform::toolkit {

namespace {

// A push button that keeps its click handler.
class ButtonWidget : public QPushButton {
 public:
  // As in a dialog, Enter on the focused button presses that button.
  ButtonWidget() { setAutoDefault(true); }
  EventHandler onClick;
};

// A plain text box: Return goes on to the form unless the box is multi-line
// and accepts it.
class TextBoxWidget : public QPlainTextEdit {
 public:
  bool multiline = false;
  bool acceptsReturn = false;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    const bool isReturn = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (isReturn && !(multiline && acceptsReturn)) {
      event->ignore();
      return;
    }
    QPlainTextEdit::keyPressEvent(event);
  }
};

std::string selectionOf(const QPlainTextEdit& editor) {
  return fromEditorText(editor.textCursor().selectedText());
}

// Puts `text` in place of the selection (at the caret when it is empty) and
// leaves the caret after it. Works on a disabled editor as well.
void replaceSelection(QPlainTextEdit& editor, const std::string& text) {
  QTextCursor cursor = editor.textCursor();
  cursor.insertText(toEditorText(text));
  editor.setTextCursor(cursor);
  editor.ensureCursorVisible();
}

}  // namespace

Label::Label() : Control(createWidget<QLabel>()) {
  auto* label = static_cast<QLabel*>(widget());
  label->setTextFormat(Qt::PlainText);
  setTextAlign(Alignment::TopLeft);
}

void Label::setTextAlign(Alignment alignment) {
  static_cast<QLabel*>(widget())->setAlignment(
      alignment == Alignment::MiddleCenter ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignTop);
}

Button::Button() : Control(createWidget<ButtonWidget>()) {
  auto* button = static_cast<ButtonWidget*>(widget());
  QObject::connect(button, &QPushButton::clicked, button, [this, button] {
    // A copy, so that a handler that replaces itself still runs to its end.
    EventHandler handler = button->onClick;
    if (handler) runGuarded([&] { handler(*this, EventArgs{}); });
  });
}

void Button::setOnClick(EventHandler handler) {
  static_cast<ButtonWidget*>(widget())->onClick = std::move(handler);
}

void Button::performClick() { static_cast<ButtonWidget*>(widget())->click(); }

CheckBox::CheckBox() : Control(createWidget<QCheckBox>()) {}

void CheckBox::setChecked(bool checked) { static_cast<QCheckBox*>(widget())->setChecked(checked); }

bool CheckBox::checked() const { return static_cast<QCheckBox*>(widget())->isChecked(); }

Panel::Panel() : Control(createWidget<ContainerWidget>()) {}

void Panel::setDockPadding(const Padding& padding) {
  static_cast<ContainerWidget*>(widget())->setDockPadding(padding);
}

void Panel::addControl(Control& control) {
  static_cast<ContainerWidget*>(widget())->adopt(control);
}

RichTextBox::RichTextBox() : Control(createWidget<QPlainTextEdit>()) {}

std::string RichTextBox::selectedText() const {
  return selectionOf(*static_cast<QPlainTextEdit*>(widget()));
}

void RichTextBox::setSelectedText(const std::string& text) {
  replaceSelection(*static_cast<QPlainTextEdit*>(widget()), text);
}

void RichTextBox::select(int start, int length) {
  auto* editor = static_cast<QPlainTextEdit*>(widget());
  // Positions run from 0 to the end of the text; the document counts one more.
  const int end = editor->document()->characterCount() - 1;
  const int first = std::clamp(start, 0, end);
  const int last = std::clamp(first + std::max(length, 0), first, end);
  QTextCursor cursor = editor->textCursor();
  cursor.setPosition(first);
  cursor.setPosition(last, QTextCursor::KeepAnchor);
  editor->setTextCursor(cursor);
}

TextBox::TextBox() : Control(createWidget<TextBoxWidget>()) { setMultiline(false); }

void TextBox::setMultiline(bool multiline) {
  auto* box = static_cast<TextBoxWidget*>(widget());
  box->multiline = multiline;
  box->setLineWrapMode(multiline ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
  const Qt::ScrollBarPolicy bars = multiline ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
  box->setVerticalScrollBarPolicy(bars);
  box->setHorizontalScrollBarPolicy(bars);
}

void TextBox::setAcceptsReturn(bool acceptsReturn) {
  static_cast<TextBoxWidget*>(widget())->acceptsReturn = acceptsReturn;
}

void TextBox::setSelectedText(const std::string& text) {
  replaceSelection(*static_cast<QPlainTextEdit*>(widget()), text);
}

ProgressBar::ProgressBar() : Control(createWidget<QProgressBar>()) {
  auto* bar = static_cast<QProgressBar*>(widget());
  bar->setTextVisible(false);
  bar->setValue(bar->minimum());
}

// Qt ignores a value outside the range, and a new range that leaves the value
// out resets it to "no value"; a progress bar of the window system moves to
// the nearest end instead.
void ProgressBar::setMinimum(int minimum) {
  auto* bar = static_cast<QProgressBar*>(widget());
  const int value = bar->value();
  bar->setMinimum(minimum);
  setValue(value);
}

void ProgressBar::setMaximum(int maximum) {
  auto* bar = static_cast<QProgressBar*>(widget());
  const int value = bar->value();
  bar->setMaximum(maximum);
  setValue(value);
}

void ProgressBar::setValue(int value) {
  auto* bar = static_cast<QProgressBar*>(widget());
  bar->setValue(std::clamp(value, bar->minimum(), bar->maximum()));
}

int ProgressBar::minimum() const { return static_cast<QProgressBar*>(widget())->minimum(); }
int ProgressBar::maximum() const { return static_cast<QProgressBar*>(widget())->maximum(); }
int ProgressBar::value() const { return static_cast<QProgressBar*>(widget())->value(); }

}  // namespace platform::toolkit
