#ifndef PLATFORM_TOOLKIT_DIALOGS_H_
#define PLATFORM_TOOLKIT_DIALOGS_H_

#include <functional>
#include <optional>
#include <string>

// Modal boxes and dialogs. Each goes through one replaceable responder, so a
// test answers them without a person; without a responder the real Qt dialogs
// are shown.
namespace platform::toolkit {

enum class Buttons { Ok, YesNo };
enum class Icon { None, Information, Warning, Question, Error };
enum class Answer { Ok, Yes, No };

// A message box without owner window; returns the button chosen (No when a
// Yes/No box is closed without an answer).
Answer messageBox(const std::string& text, const std::string& caption, Buttons buttons, Icon icon);

// The plain open-file dialog: the chosen path, or std::nullopt when cancelled.
std::optional<std::string> openFileDialog();

enum class ErrorChoice { Continue, Quit };

// The error dialog for a failure that escaped an event handler or a tick:
// title "Error", the failure's text, Continue and Quit. Quit ends the process
// at once with exit status 1, running no destructors and saving nothing.
void showErrorDialog(const std::string& text);

// What a responder is asked.
struct BoxRequest {
  enum class Kind { MessageBox, OpenFile, ErrorDialog };
  Kind kind = Kind::MessageBox;
  std::string caption;  // "Error" for the error dialog
  std::string text;     // empty for the open-file dialog
  Buttons buttons = Buttons::Ok;
  Icon icon = Icon::None;
};

// The responder answers a box in place of a person: for a message box
// "OK", "Yes" or "No"; for the error dialog "Continue" or "Quit"; for the
// open-file dialog the chosen path, or std::nullopt to cancel.
using Responder = std::function<std::optional<std::string>(const BoxRequest& request)>;

// Installs the responder (an empty function restores the real dialogs);
// returns the previous one.
Responder setResponder(Responder responder);

// Runs `handler` behind the guard of every event: whatever it throws
// (Exception, FatalError, anything) is shown in the error dialog.
void runGuarded(const std::function<void()>& handler);

}  // namespace platform::toolkit

#endif  // PLATFORM_TOOLKIT_DIALOGS_H_
