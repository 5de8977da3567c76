#ifndef TESTING_SCOPED_RESPONDER_H_
#define TESTING_SCOPED_RESPONDER_H_

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/toolkit/dialogs.h"

namespace testing_support {

// Answers the toolkit's modal boxes from a script while it lives, in place of
// a person, and records every box asked. A box beyond the script fails the
// test and is closed without an answer (OK, No, Continue or cancelled); answers
// never asked for fail the test when the responder goes. The responder that
// was installed before comes back then.
class ScopedResponder {
 public:
  // Answers in the order the boxes come: "OK", "Yes", "No", "Continue",
  // "Quit", a file path, or std::nullopt for a box closed without an answer.
  explicit ScopedResponder(std::vector<std::optional<std::string>> answers = {});
  ~ScopedResponder();
  ScopedResponder(const ScopedResponder&) = delete;
  ScopedResponder& operator=(const ScopedResponder&) = delete;

  // Adds an answer at the end of the script.
  void expect(std::optional<std::string> answer);

  const std::vector<platform::toolkit::BoxRequest>& requests() const { return requests_; }

 private:
  std::optional<std::string> respond(const platform::toolkit::BoxRequest& request);

  std::deque<std::optional<std::string>> answers_;
  std::vector<platform::toolkit::BoxRequest> requests_;
  platform::toolkit::Responder previous_;
};

}  // namespace testing_support

#endif  // TESTING_SCOPED_RESPONDER_H_
