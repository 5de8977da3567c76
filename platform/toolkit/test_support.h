#ifndef PLATFORM_TOOLKIT_TEST_SUPPORT_H_
#define PLATFORM_TOOLKIT_TEST_SUPPORT_H_

#include <QPointer>
#include <QTimer>
#include <functional>

class QWidget;

// Helpers of the toolkit's own tests, which drive windows through Qt.
namespace platform::toolkit {

class Form;

// Closes the form when it is still open after `milliseconds`, failing the
// test, so that a test whose own way of closing the form broke fails instead
// of hanging in a loop that waits for it.
class CloseGuard {
 public:
  explicit CloseGuard(Form& form, int milliseconds = 5000);
  ~CloseGuard();
  CloseGuard(const CloseGuard&) = delete;
  CloseGuard& operator=(const CloseGuard&) = delete;

 private:
  QTimer timer_;
};

// Runs `act` on the next application-modal widget once it is shown (a message
// box, the error dialog, the open-file dialog). When none shows within
// `milliseconds` the test fails.
void whenModalShows(std::function<void(QWidget& modal)> act, int milliseconds = 5000);

}  // namespace platform::toolkit

#endif  // PLATFORM_TOOLKIT_TEST_SUPPORT_H_
