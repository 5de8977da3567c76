#ifndef APP_MAINFORM_H_
#define APP_MAINFORM_H_

#include "platform/toolkit/controls.h"
#include "platform/toolkit/form.h"

namespace kiranowa {

// The program's main window: a text to convert, OK (convert, write the target
// file, keep the settings, close), Cancel (keep the settings, close), loading
// the text from a file, and turning the selection (or the whole text) into
// its script in place. Its size, keep flag and text persist in the settings
// file of the current directory. GUI thread only.
class MainForm : public platform::toolkit::Form {
 public:
  // Builds the controls and restores the saved settings; does not show the
  // window. A missing or unreadable settings file passes out as
  // platform::Exception, a bad size while keep is "1" as platform::FatalError.
  MainForm();

  virtual void initializeControls();
  virtual void loadSettings();
  // Writes the settings file; the old one stays whole when that fails.
  virtual void saveSettings();

  // Click handlers; sender and arguments are ignored. Failures pass out to the
  // toolkit's error dialog, leaving the window open.
  void onOk(platform::toolkit::Control& sender, const platform::toolkit::EventArgs& args);
  void onCancel(platform::toolkit::Control& sender, const platform::toolkit::EventArgs& args);
  void onInsertFile(platform::toolkit::Control& sender, const platform::toolkit::EventArgs& args);
  void onExpand(platform::toolkit::Control& sender, const platform::toolkit::EventArgs& args);

  platform::toolkit::Label labelPrompt;
  platform::toolkit::RichTextBox textInput;
  platform::toolkit::Panel panelButtons;
  platform::toolkit::Panel panelTools;
  platform::toolkit::Button buttonOk;
  platform::toolkit::Button buttonCancel;
  platform::toolkit::Button buttonInsertFile;
  platform::toolkit::Button buttonExpand;
  platform::toolkit::CheckBox checkKeep;
};

}  // namespace kiranowa

#endif  // APP_MAINFORM_H_
