#ifndef PLATFORM_TOOLKIT_APPLICATION_H_
#define PLATFORM_TOOLKIT_APPLICATION_H_

#include <vector>

namespace platform::toolkit {

class Form;

// The application's message loop.
class Application {
 public:
  // Shows `mainForm` and handles events until it closes. Other windows closing
  // (a progress window, a dialog) never end the loop.
  static void run(Form& mainForm);

  // The form shown modally right now (the innermost one), or nullptr.
  static Form* modalForm();

  // Every form that is shown right now, in no particular order.
  static std::vector<Form*> openForms();
};

// Makes sure the QApplication exists (controls call it themselves).
void ensureApplication();

}  // namespace platform::toolkit

#endif  // PLATFORM_TOOLKIT_APPLICATION_H_
