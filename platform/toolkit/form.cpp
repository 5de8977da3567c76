/*
 * Passes each operation of a form on to the FormWidget made in the constructor, converting strings
 * and sizes between standard and Qt types. The widget holds the window's state; the form keeps
 * none of its own. Only showDialog adds a sequence: modality and opener are set, the window is
 * shown, a nested loop runs until it closes, and both settings are undone.
 */
#include "platform/toolkit/form.h"

#include <QPushButton>

#include "platform/toolkit/controls.h"
#include "platform/toolkit/form_widget.h"
#include "platform/toolkit/opener.h"
#include "platform/toolkit/qt_strings.h"
#include "platform/toolkit/widget_support.h"

namespace platform::toolkit {

namespace {

// The cast is unchecked and relies on the constructor having created a FormWidget.
FormWidget& formWidget(const Form& form) { return *static_cast<FormWidget*>(form.widget()); }

}  // namespace

Form::Form() : Control(createWidget<FormWidget>()) { formWidget(*this).setOwner(this); }

Form::~Form() = default;

void Form::setCaption(const std::string& caption) {
  formWidget(*this).setWindowTitle(toQString(caption));
}

std::string Form::caption() const { return toUtf8(formWidget(*this).windowTitle()); }

void Form::setSizable(bool sizable) { formWidget(*this).setSizable(sizable); }

void Form::setClientSize(int width, int height) {
  formWidget(*this).setClientSize(QSize(width, height));
}

// The Qt widget's own size leaves out the frame, so it is the client size.
int Form::clientWidth() const { return formWidget(*this).width(); }
int Form::clientHeight() const { return formWidget(*this).height(); }

int Form::width() const { return formWidget(*this).outerWidth(); }
int Form::height() const { return formWidget(*this).outerHeight(); }
void Form::setWidth(int width) { formWidget(*this).setOuterWidth(width); }
void Form::setHeight(int height) { formWidget(*this).setOuterHeight(height); }

void Form::setDockPadding(const Padding& padding) { formWidget(*this).setDockPadding(padding); }
Padding Form::dockPadding() const { return formWidget(*this).dockPadding(); }

void Form::addControl(Control& control) { formWidget(*this).adopt(control); }

void Form::setAcceptButton(Button& button) {
  formWidget(*this).setAcceptButton(static_cast<QPushButton*>(button.widget()));
}

void Form::setCancelButton(Button& button) {
  formWidget(*this).setCancelButton(static_cast<QPushButton*>(button.widget()));
}

void Form::show() { formWidget(*this).show(); }

void Form::showDialog() {
  FormWidget& widget = formWidget(*this);
  // Handlers run by the nested loop may destroy the form; the guard then turns null and nothing of
  // it is touched afterwards.
  QPointer<FormWidget> guard(&widget);
  // Qt applies a change of modality only when the window is next shown, so this comes before
  // show().
  widget.setWindowModality(Qt::ApplicationModal);
  makeTransientForOpener(widget);
  widget.show();
  widget.runUntilClosed();
  if (!guard) return;
  guard->setWindowModality(Qt::NonModal);
  forgetOpener(*guard);
}

void Form::close() { formWidget(*this).close(); }

bool Form::visible() const { return formWidget(*this).isVisible(); }

void Form::setOnClosed(std::function<void()> handler) {
  formWidget(*this).setOnClosed(std::move(handler));
}

}  // namespace platform::toolkit
