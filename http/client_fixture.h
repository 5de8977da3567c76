#ifndef HTTP_CLIENT_FIXTURE_H_
#define HTTP_CLIENT_FIXTURE_H_

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

#include "http/HTMLget.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "testing/temp_folder.h"

namespace kiranowa {

// A fresh run of the client for each test: htmlLog empty, the current
// directory a private folder (where "htmlget.log" lands), and the limits
// lowered so that hostile servers fail fast.
class ClientTest : public ::testing::Test {
 protected:
  ClientTest() : folder_(true) {
    htmlLog.reset();
    requestLimits.connectTimeout = std::chrono::seconds(5);
    requestLimits.transferTimeout = std::chrono::seconds(5);
    requestLimits.requestTimeout = std::chrono::seconds(20);
    requestLimits.maxResponseBytes = 1024 * 1024;
    requestLimits.maxHeaderLines = 50;
  }
  ~ClientTest() override {
    htmlLog.reset();
    requestLimits = RequestLimits();
  }

  // The text of the platform::Exception that `request` throws; "" and a test
  // failure when it throws none.
  static std::string failureOf(const std::function<void()>& request) {
    try {
      request();
    } catch (const platform::Exception& failure) {
      return failure.what();
    }
    ADD_FAILURE() << "no exception";
    return "";
  }

  static std::string logFile() { return platform::readFile("htmlget.log"); }

 private:
  testing_support::TempFolder folder_;
};

}  // namespace kiranowa

#endif  // HTTP_CLIENT_FIXTURE_H_
