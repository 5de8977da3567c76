#include "platform/toolkit/application.h"

#include <QApplication>

#include "platform/toolkit/default_font.h"
#include "platform/toolkit/form.h"
#include "platform/toolkit/form_widget.h"

namespace platform::toolkit {

void ensureApplication() {
  if (QCoreApplication::instance() != nullptr) return;
  // QApplication keeps references to argc and argv for its whole life, and
  // lives as long as the process.
  static int argc = 1;
  static char name[] = "kiranowa";
  static char* argv[] = {name, nullptr};
  static QApplication* application = new QApplication(argc, argv);
  // Windows closing never end the loop by themselves; Application::run ends
  // it when its main form closes.
  application->setQuitOnLastWindowClosed(false);
  QApplication::setFont(defaultFont());
}

void Application::run(Form& mainForm) {
  ensureApplication();
  mainForm.show();
  static_cast<FormWidget*>(mainForm.widget())->runUntilClosed();
}

std::vector<Form*> Application::openForms() {
  std::vector<Form*> forms;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    auto* form = dynamic_cast<FormWidget*>(widget);
    if (form != nullptr && form->isVisible() && form->owner() != nullptr)
      forms.push_back(form->owner());
  }
  return forms;
}

Form* Application::modalForm() {
  auto* widget = dynamic_cast<FormWidget*>(QApplication::activeModalWidget());
  return widget != nullptr ? widget->owner() : nullptr;
}

}  // namespace platform::toolkit
