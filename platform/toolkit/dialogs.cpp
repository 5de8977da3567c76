#include "platform/toolkit/dialogs.h"

#include <unistd.h>

#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <cstdio>

#include "platform/errors.h"
#include "platform/toolkit/application.h"
#include "platform/toolkit/qt_strings.h"

namespace platform::toolkit {

namespace {

Responder& installedResponder() {
  static Responder responder;
  return responder;
}

// Asks the responder, when one is installed; a copy, since it may replace itself.
bool answeredByResponder(const BoxRequest& request, std::optional<std::string>& answer) {
  const Responder responder = installedResponder();
  if (!responder) return false;
  answer = responder(request);
  return true;
}

QMessageBox::Icon qtIcon(Icon icon) {
  switch (icon) {
    case Icon::Information:
      return QMessageBox::Information;
    case Icon::Warning:
      return QMessageBox::Warning;
    case Icon::Question:
      return QMessageBox::Question;
    case Icon::Error:
      return QMessageBox::Critical;
    case Icon::None:
      break;
  }
  return QMessageBox::NoIcon;
}

// Ends the process at once: no destructors, no exit handlers, nothing saved.
[[noreturn]] void quitProcess() { _exit(1); }

// The real error dialog; true when the user chose Quit.
bool errorDialogQuits(const std::string& text) {
  ensureApplication();
  QMessageBox box(QMessageBox::Critical, QStringLiteral("Error"), toQString(text));
  box.setTextFormat(Qt::PlainText);
  QPushButton* continueButton = box.addButton(QStringLiteral("Continue"), QMessageBox::AcceptRole);
  QPushButton* quitButton = box.addButton(QStringLiteral("Quit"), QMessageBox::RejectRole);
  box.setDefaultButton(continueButton);
  // Closing the box without a choice goes on, as Continue does.
  box.setEscapeButton(continueButton);
  box.exec();
  return box.clickedButton() == quitButton;
}

}  // namespace

Answer messageBox(const std::string& text, const std::string& caption, Buttons buttons, Icon icon) {
  const BoxRequest request{BoxRequest::Kind::MessageBox, caption, text, buttons, icon};
  std::optional<std::string> answer;
  if (answeredByResponder(request, answer)) {
    if (buttons == Buttons::Ok) return Answer::Ok;
    return answer == "Yes" ? Answer::Yes : Answer::No;
  }
  ensureApplication();
  QMessageBox box(qtIcon(icon), toQString(caption), toQString(text),
                  buttons == Buttons::Ok ? QMessageBox::Ok : QMessageBox::Yes | QMessageBox::No);
  box.setTextFormat(Qt::PlainText);
  if (buttons == Buttons::Ok) {
    box.exec();
    return Answer::Ok;
  }
  box.setDefaultButton(QMessageBox::Yes);
  box.setEscapeButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

std::optional<std::string> openFileDialog() {
  const BoxRequest request{BoxRequest::Kind::OpenFile, "", "", Buttons::Ok, Icon::None};
  std::optional<std::string> answer;
  if (answeredByResponder(request, answer)) return answer;
  ensureApplication();
  QFileDialog dialog;
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  // No checks: a typed name of a file that does not exist is returned too.
  dialog.setFileMode(QFileDialog::AnyFile);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  const QByteArray path = QFile::encodeName(dialog.selectedFiles().front());
  return std::string(path.constData(), static_cast<std::size_t>(path.size()));
}

void showErrorDialog(const std::string& text) {
  const BoxRequest request{BoxRequest::Kind::ErrorDialog, "Error", text, Buttons::Ok, Icon::Error};
  std::optional<std::string> answer;
  const bool quit =
      answeredByResponder(request, answer) ? answer == "Quit" : errorDialogQuits(text);
  if (quit) quitProcess();
}

Responder setResponder(Responder responder) {
  Responder previous = std::move(installedResponder());
  installedResponder() = std::move(responder);
  return previous;
}

void runGuarded(const std::function<void()>& handler) {
  try {
    handler();
  } catch (...) {
    // Nothing may unwind into Qt: a failure that cannot even be shown ends
    // the process as Quit would.
    try {
      showErrorDialog(describeCurrentFailure());
    } catch (...) {
      std::fputs("A failure in an event handler could not be shown.\n", stderr);
      quitProcess();
    }
  }
}

}  // namespace platform::toolkit
