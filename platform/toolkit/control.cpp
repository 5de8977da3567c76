/*
 * Passes text, geometry, enabling and docking on to the one QWidget handed to the constructor. The
 * text calls choose the Qt property by the widget's runtime type. A form's size goes through
 * Form's own setters; other size changes, and dock changes, lay out docked children straight away.
 */
#include "platform/toolkit/control.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextDocument>
#include <QWidget>

#include "platform/toolkit/container_widget.h"
#include "platform/toolkit/editor_text.h"
#include "platform/toolkit/editor_widget.h"
#include "platform/toolkit/form.h"
#include "platform/toolkit/qt_strings.h"
#include "platform/toolkit/widget_support.h"

namespace platform::toolkit {

struct Control::State {
  // Guarded: a widget deleted by Qt leaves a null pointer, never a dangling one.
  QPointer<QWidget> widget;
};

Control::Control(QWidget* widget) : state_(std::make_unique<State>()) {
  state_->widget = widget;
  // The destructor reads this mark on child widgets to tell those with a control of their own from
  // the rest.
  markOwnedByControl(*widget);
}

Control::~Control() {
  QWidget* own = state_->widget;
  // Null when Qt has already deleted the widget, for example together with its parent.
  if (own == nullptr) return;
  // Children that belong to controls of their own stay alive with them.
  for (QObject* object : own->children()) {
    auto* child = qobject_cast<QWidget*>(object);
    if (child != nullptr && ownedByControl(*child)) child->setParent(nullptr);
  }
  delete own;
}

void Control::setText(const std::string& text) {
  QWidget* w = widget();
  if (auto* label = qobject_cast<QLabel*>(w)) {
    label->setText(toQString(text));
  } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
    button->setText(toQString(text));
  } else if (auto* editor = dynamic_cast<EditorWidget*>(w)) {
    // Insertions from setSelectedText may still await their layout; they are ended before the
    // document's text is replaced.
    editor->finishInsertions();
    editor->setPlainText(toEditorText(text));
  } else {  // a form's caption; kept but not shown by panels and progress bars
    w->setWindowTitle(toQString(text));
  }
}

std::string Control::text() const {
  const QWidget* w = widget();
  if (auto* label = qobject_cast<const QLabel*>(w)) return toUtf8(label->text());
  if (auto* button = qobject_cast<const QAbstractButton*>(w)) return toUtf8(button->text());
  // toRawText, since toPlainText would turn U+00A0 into a space and U+2028 into a line break.
  if (auto* editor = qobject_cast<const QPlainTextEdit*>(w))
    return fromEditorText(editor->document()->toRawText());
  return toUtf8(w->windowTitle());
}

void Control::setLocation(int x, int y) { widget()->move(x, y); }

void Control::setSize(int width, int height) {
  // QWidget::resize leaves out the window frame, which a form's size includes.
  if (auto* form = dynamic_cast<Form*>(this)) {
    form->setWidth(width);
    form->setHeight(height);
    return;
  }
  widget()->resize(width, height);
  // Qt holds back the resize event of a hidden widget until it is shown, so docked children are
  // placed here.
  layoutDockedChildren(widget());
}

int Control::left() const { return widget()->x(); }
int Control::top() const { return widget()->y(); }
int Control::width() const { return widget()->width(); }
int Control::height() const { return widget()->height(); }

void Control::setEnabled(bool enabled) { widget()->setEnabled(enabled); }
bool Control::enabled() const { return widget()->isEnabled(); }

void Control::setDock(Dock dock) {
  setDockOf(*widget(), dock);
  layoutDockedChildren(widget()->parentWidget());
}

Dock Control::dock() const { return dockOf(*widget()); }

QWidget* Control::widget() const { return state_->widget; }

}  // namespace platform::toolkit
