/*
 * Puts the message box, the open-file dialog and the error dialog through two routes. In the
 * first, a scripted responder gives the answers and keeps each request for comparison; in the
 * second, no responder is installed and a callback given to whenModalShows works the real Qt
 * widget. The calls under test block until they are answered, so the script or callback has to be
 * in place before them. Failures reach the error dialog either directly or by being thrown from a
 * button's click handler.
 */
#include "platform/toolkit/dialogs.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFileDialog>
#include <QMessageBox>
#include <QTest>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/toolkit/controls.h"
#include "platform/toolkit/test_support.h"
#include "testing/scoped_responder.h"
#include "testing/temp_folder.h"

namespace platform::toolkit {
namespace {

using testing_support::ScopedResponder;
using Kind = BoxRequest::Kind;

// Compares field by field, so that a mismatch names the field; `what` tells which box or case it
// belongs to.
void expectRequest(const BoxRequest& want, const BoxRequest& got, const std::string& what) {
  EXPECT_EQ(want.kind, got.kind) << what;
  EXPECT_EQ(want.caption, got.caption) << what;
  EXPECT_EQ(want.text, got.text) << what;
  EXPECT_EQ(want.buttons, got.buttons) << what;
  EXPECT_EQ(want.icon, got.icon) << what;
}

TEST(Responder, AnswersEveryKindOfBox) {
  // The answers are used up in order, one for each box: the first std::nullopt closes the fourth
  // box, the second cancels the sixth.
  ScopedResponder responder(
      {"OK", "Yes", "No", std::nullopt, "/tmp/文書/入力.txt", std::nullopt, "Continue"});
  EXPECT_EQ(Answer::Ok,
            messageBox("MeCab が見つかりません。", "Message", Buttons::Ok, Icon::Warning));
  EXPECT_EQ(Answer::Yes, messageBox("Continue?", "Message", Buttons::YesNo, Icon::Question));
  EXPECT_EQ(Answer::No, messageBox("Continue?", "Message", Buttons::YesNo, Icon::Question));
  EXPECT_EQ(Answer::No, messageBox("closed", "Message", Buttons::YesNo, Icon::Question))
      << "a Yes/No box closed without an answer";
  EXPECT_EQ(std::optional<std::string>("/tmp/文書/入力.txt"), openFileDialog());
  EXPECT_EQ(std::nullopt, openFileDialog()) << "cancelled";
  // The answer has to be Continue here, since Quit would end the test process before the requests
  // are compared.
  showErrorDialog("broken");  // Continue returns

  // The open-file requests carry no caption or text, and the error dialog reports Buttons::Ok
  // although its choices are Continue and Quit.
  const std::vector<BoxRequest> want = {
      {Kind::MessageBox, "Message", "MeCab が見つかりません。", Buttons::Ok, Icon::Warning},
      {Kind::MessageBox, "Message", "Continue?", Buttons::YesNo, Icon::Question},
      {Kind::MessageBox, "Message", "Continue?", Buttons::YesNo, Icon::Question},
      {Kind::MessageBox, "Message", "closed", Buttons::YesNo, Icon::Question},
      {Kind::OpenFile, "", "", Buttons::Ok, Icon::None},
      {Kind::OpenFile, "", "", Buttons::Ok, Icon::None},
      {Kind::ErrorDialog, "Error", "broken", Buttons::Ok, Icon::Error},
  };
  // Stops the test on a wrong count, because the loop below indexes the requests by the length of
  // `want`.
  ASSERT_EQ(want.size(), responder.requests().size());
  for (std::size_t i = 0; i < want.size(); ++i)
    expectRequest(want[i], responder.requests()[i], "box " + std::to_string(i));
}

TEST(Responder, ScopedResponderFailsOnBoxesOffTheScriptAndRestoresThePrevious) {
  std::vector<std::string> outerTexts;
  // An outer responder that says Yes to everything and notes what it was asked, so that a box
  // slipping past an inner one would leave a trace.
  const Responder before = setResponder([&](const BoxRequest& request) {
    outerTexts.push_back(request.text);
    return std::optional<std::string>("Yes");
  });
  // With an empty script the box is reported as a test failure and still gets an answer that comes
  // out as No, not the outer Yes.
  EXPECT_NONFATAL_FAILURE(
      {
        ScopedResponder inner;
        EXPECT_EQ(Answer::No, messageBox("unexpected", "Message", Buttons::YesNo, Icon::Question));
      },
      "unexpected message box \"Message\": unexpected");
  // The inner braces end the responder's life inside the macro, where its two unused answers are
  // reported.
  EXPECT_NONFATAL_FAILURE({ ScopedResponder inner({"OK", "Quit"}); }, "2 scripted answer(s)");
  // Both inner responders are gone, so the outer one answers again; the single recorded text shows
  // that "unexpected" did not reach it.
  EXPECT_EQ(Answer::Yes, messageBox("outer", "Message", Buttons::YesNo, Icon::Question));
  EXPECT_EQ(std::vector<std::string>{"outer"}, outerTexts);
  // The lambda refers to the local outerTexts, so it must be taken out before that vector goes.
  setResponder(before);
}

// One kind of throw and the text the dialog should show for it.
struct FailureCase {
  const char* what;
  std::function<void()> fail;
  std::string text;
};

TEST(ErrorDialog, AnyFailureOfAClickHandlerIsShownAndContinueGoesOn) {
  // The first three carry a message of their own, which must arrive unchanged; an int has none, so
  // a fixed text stands in.
  const std::vector<FailureCase> cases = {
      {"Exception", [] { throw Exception("system.dic: No such file or directory"); },
       "system.dic: No such file or directory"},
      {"FatalError", [] { throw FatalError("Error while writing into target file. - x"); },
       "Error while writing into target file. - x"},
      {"std::out_of_range", [] { throw std::out_of_range("vector::_M_range_check"); },
       "vector::_M_range_check"},
      {"an int", [] { throw 42; }, "Unknown failure"},
  };
  for (const FailureCase& c : cases) {
    ScopedResponder responder({"Continue"});
    Button button;
    int clicks = 0;
    button.setOnClick([&](Control&, const EventArgs&) {
      // Counts before throwing, so the failing click is included, and throws only once, so the
      // second click can finish normally.
      if (++clicks == 1) c.fail();
    });
    button.performClick();
    ASSERT_EQ(1u, responder.requests().size()) << c.what;
    expectRequest({Kind::ErrorDialog, "Error", c.text, Buttons::Ok, Icon::Error},
                  responder.requests()[0], c.what);
    button.performClick();
    EXPECT_EQ(2, clicks) << c.what << ": the handler runs again after Continue";
  }
}

// Quit ends the process at once: an exit handler would turn status 1 into 3.
void failWithExitHandler(const std::function<void()>& fail) {
  // std::exit runs this handler, and _exit(3) then replaces the status. A Quit that went through
  // std::exit would thus give 3, and so would the std::exit(0) below, leaving 1 only for an
  // immediate end.
  std::atexit([] { _exit(3); });
  Button button;
  button.setOnClick([&](Control&, const EventArgs&) { fail(); });
  button.performClick();
  std::exit(0);  // only when the dialog did not end the process
}

TEST(ErrorDialogDeathTest, QuitEndsTheProcessAtOnceWithStatus1) {
  // The threadsafe style starts the test binary afresh for the child instead of continuing in a
  // plain fork of the running process.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        ScopedResponder responder({"Quit"});
        failWithExitHandler([] { throw FatalError("missing key"); });
      },
      testing::ExitedWithCode(1), "");
}

TEST(ErrorDialogDeathTest, QuitInTheRealDialogEndsTheProcessWithStatus1) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The callback is set inside the statement, because the dialog opens in the child process.
  EXPECT_EXIT(
      {
        whenModalShows([](QWidget& modal) {
          for (QAbstractButton* button : static_cast<QMessageBox&>(modal).buttons())
            if (button->text() == "Quit") button->click();
        });
        failWithExitHandler([] { throw Exception("boom"); });
      },
      testing::ExitedWithCode(1), "");
}

TEST(ErrorDialog, TheRealDialogShowsTheFailureWithContinueAndQuit) {
  QString title;
  QString text;
  QStringList buttons;
  whenModalShows([&](QWidget& modal) {
    auto& box = static_cast<QMessageBox&>(modal);
    title = box.windowTitle();
    text = box.text();
    // All labels are collected before the second loop clicks, since the click closes the box.
    for (QAbstractButton* button : box.buttons()) buttons << button->text();
    for (QAbstractButton* button : box.buttons())
      if (button->text() == "Continue") button->click();
  });
  showErrorDialog("cache.dat: <no access>");
  EXPECT_EQ("Error", title.toStdString());
  EXPECT_EQ("cache.dat: <no access>", text.toStdString());
  // Sorted, so that the check does not depend on the order in which the box lists its buttons.
  buttons.sort();
  EXPECT_EQ((QStringList{"Continue", "Quit"}), buttons);
}

TEST(MessageBox, TheRealBoxShowsCaptionTextIconAndButtons) {
  // One box to show, the way to close it, and what should be seen and returned. Esc counts as No
  // in a Yes/No box but as Ok in a box with only that button.
  struct Case {
    Buttons buttons;
    Icon icon;
    QMessageBox::StandardButton click;  // NoButton: close with Esc
    QMessageBox::Icon wantIcon;
    QMessageBox::StandardButtons wantButtons;
    Answer want;
  };
  const std::vector<Case> cases = {
      {Buttons::Ok, Icon::Warning, QMessageBox::Ok, QMessageBox::Warning, QMessageBox::Ok,
       Answer::Ok},
      {Buttons::YesNo, Icon::Question, QMessageBox::Yes, QMessageBox::Question,
       QMessageBox::Yes | QMessageBox::No, Answer::Yes},
      {Buttons::YesNo, Icon::Question, QMessageBox::No, QMessageBox::Question,
       QMessageBox::Yes | QMessageBox::No, Answer::No},
      {Buttons::YesNo, Icon::Error, QMessageBox::NoButton, QMessageBox::Critical,
       QMessageBox::Yes | QMessageBox::No, Answer::No},
      {Buttons::Ok, Icon::Information, QMessageBox::NoButton, QMessageBox::Information,
       QMessageBox::Ok, Answer::Ok},
  };
  for (const Case& c : cases) {
    QString title;
    QString text;
    // No case expects NoIcon, so a callback that did not run cannot pass for a match.
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons shown;
    whenModalShows([&](QWidget& modal) {
      auto& box = static_cast<QMessageBox&>(modal);
      title = box.windowTitle();
      text = box.text();
      icon = box.icon();
      shown = box.standardButtons();
      if (c.click == QMessageBox::NoButton)
        QTest::keyClick(&box, Qt::Key_Escape);
      else
        box.button(c.click)->click();
    });
    const std::string what = "click " + std::to_string(c.click);
    // The line feed and the tags must come back as written.
    EXPECT_EQ(c.want, messageBox("文章\n<b>plain</b>", "Message", c.buttons, c.icon)) << what;
    EXPECT_EQ("Message", title.toStdString()) << what;
    EXPECT_EQ("文章\n<b>plain</b>", text.toStdString()) << what;
    EXPECT_EQ(c.wantIcon, icon) << what;
    EXPECT_EQ(c.wantButtons, shown) << what;
  }
}

TEST(OpenFileDialog, TheRealDialogGivesThePathChosenOrTyped) {
  testing_support::TempFolder folder;
  const std::string existing = folder.file("日本語.txt");
  const std::string missing = folder.file("まだない.txt");
  std::FILE* file = std::fopen(existing.c_str(), "w");
  ASSERT_NE(nullptr, file);
  std::fclose(file);

  // The dialog must accept a name that does not exist yet as well as an existing file.
  for (const std::string& path : {existing, missing}) {
    bool nonNative = false;
    whenModalShows([&](QWidget& modal) {
      auto& dialog = static_cast<QFileDialog&>(modal);
      nonNative = dialog.testOption(QFileDialog::DontUseNativeDialog);
      dialog.selectFile(QString::fromStdString(path));
      // accept is virtual, so the call through QDialog still runs the file dialog's own version.
      static_cast<QDialog&>(dialog).accept();  // protected in QFileDialog
    });
    EXPECT_EQ(std::optional<std::string>(path), openFileDialog());
    EXPECT_TRUE(nonNative);
  }
  whenModalShows([](QWidget& modal) { static_cast<QFileDialog&>(modal).reject(); });
  EXPECT_EQ(std::nullopt, openFileDialog()) << "cancelled";
}

}  // namespace
}  // namespace platform::toolkit
