#include "testing/scoped_responder.h"

#include <gtest/gtest.h>

namespace testing_support {

using platform::toolkit::BoxRequest;

namespace {

const char* kindName(BoxRequest::Kind kind) {
  switch (kind) {
    case BoxRequest::Kind::MessageBox:
      return "message box";
    case BoxRequest::Kind::OpenFile:
      return "open-file dialog";
    case BoxRequest::Kind::ErrorDialog:
      return "error dialog";
  }
  return "box";
}

}  // namespace

ScopedResponder::ScopedResponder(std::vector<std::optional<std::string>> answers)
    : answers_(answers.begin(), answers.end()) {
  previous_ = platform::toolkit::setResponder(
      [this](const BoxRequest& request) { return respond(request); });
}

ScopedResponder::~ScopedResponder() {
  platform::toolkit::setResponder(std::move(previous_));
  if (!answers_.empty())
    ADD_FAILURE() << answers_.size() << " scripted answer(s) never asked for, the first "
                  << answers_.front().value_or("(no answer)");
}

void ScopedResponder::expect(std::optional<std::string> answer) {
  answers_.push_back(std::move(answer));
}

std::optional<std::string> ScopedResponder::respond(const BoxRequest& request) {
  requests_.push_back(request);
  if (answers_.empty()) {
    ADD_FAILURE() << "unexpected " << kindName(request.kind) << " \"" << request.caption
                  << "\": " << request.text;
    return std::nullopt;
  }
  std::optional<std::string> answer = std::move(answers_.front());
  answers_.pop_front();
  return answer;
}

}  // namespace testing_support
