#include "platform/toolkit/controls.h"

#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

#include "platform/toolkit/container_widget.h"
#include "platform/toolkit/dialogs.h"
#include "platform/toolkit/editor_text.h"
#include "platform/toolkit/editor_widget.h"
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

std::string selectionOf(const QPlainTextEdit& editor) {
  return fromEditorText(editor.textCursor().selectedText());
}

EditorWidget& editorOf(const Control& control) {
  return *static_cast<EditorWidget*>(control.widget());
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

RichTextBox::RichTextBox() : Control(createWidget<EditorWidget>()) {}

std::string RichTextBox::selectedText() const { return selectionOf(editorOf(*this)); }

void RichTextBox::setSelectedText(const std::string& text) {
  EditorWidget& editor = editorOf(*this);
  editor.replaceSelection(toEditorText(text));
  editor.finishInsertions();
}

void RichTextBox::select(int start, int length) {
  EditorWidget* editor = &editorOf(*this);
  // Positions run from 0 to the end of the text; the document counts one more.
  const int end = editor->document()->characterCount() - 1;
  const int first = std::clamp(start, 0, end);
  const int last = std::clamp(first + std::max(length, 0), first, end);
  QTextCursor cursor = editor->textCursor();
  cursor.setPosition(first);
  cursor.setPosition(last, QTextCursor::KeepAnchor);
  editor->setTextCursor(cursor);
}

void RichTextBox::selectAll() { editorOf(*this).selectAll(); }

TextBox::TextBox() : Control(createWidget<EditorWidget>()) {
  setMultiline(false);
  setAcceptsReturn(false);
}

void TextBox::setMultiline(bool multiline) {
  EditorWidget* box = &editorOf(*this);
  box->multiline = multiline;
  box->setLineWrapMode(multiline ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
  const Qt::ScrollBarPolicy bars = multiline ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
  box->setVerticalScrollBarPolicy(bars);
  box->setHorizontalScrollBarPolicy(bars);
}

void TextBox::setAcceptsReturn(bool acceptsReturn) {
  editorOf(*this).acceptsReturn = acceptsReturn;
}

void TextBox::setSelectedText(const std::string& text) {
  editorOf(*this).replaceSelection(toEditorText(text));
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

// QProgressBar paints itself at once, inside the caller's handler, whenever
// its drawn length changes. Here the new value is painted with the rest of the
// window when the event loop comes round, as every other control's change is,
// so that a timer tick that moves the bar is not made longer by its painting.
void ProgressBar::setValue(int value) {
  auto* bar = static_cast<QProgressBar*>(widget());
  const int clamped = std::clamp(value, bar->minimum(), bar->maximum());
  if (clamped == bar->value()) return;
  bar->setUpdatesEnabled(false);
  bar->setValue(clamped);
  bar->setUpdatesEnabled(true);  // which asks for the repaint
}

int ProgressBar::minimum() const { return static_cast<QProgressBar*>(widget())->minimum(); }
int ProgressBar::maximum() const { return static_cast<QProgressBar*>(widget())->maximum(); }
int ProgressBar::value() const { return static_cast<QProgressBar*>(widget())->value(); }

}  // namespace platform::toolkit
