#include "app/pmkload.h"

#include <optional>

#include "app/MainForm.h"
#include "app/programFolder.h"
#include "app/utf8ToAnsi.h"
#include "platform/ansi.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/toolkit/application.h"
#include "platform/toolkit/dialogs.h"

namespace kiranowa::pmkload {

std::unique_ptr<Log> log;
std::string exeFileName;
std::string exeFileNameAnsi;
std::string exeDir;
std::string exeDirAnsi;
std::string targetFileName;

namespace {

// The part of the run between the banner and the closing marker.
int runWithLog(const std::vector<std::string>& arguments) {
  log->writeLine("Execute file name: " + exeFileNameAnsi);
  log->writeLine("Execute file dir: " + exeDirAnsi);
  if (arguments.size() < 2) return 1;
  targetFileName = arguments[1];
  log->writeLine("Target file name: " + targetFileName);
  MainForm mainForm;
  platform::toolkit::Application::run(mainForm);
  return 0;
}

// The bytes before the first NUL, all of them when there is none.
std::string_view beforeNul(std::string_view bytes) { return bytes.substr(0, bytes.find('\0')); }

}  // namespace

int mainRoutine(const std::vector<std::string>& arguments) {
  // The path is UTF-8 here (the file system's encoding); its ANSI form is what
  // the log shows.
  exeFileName = platform::programPath();
  exeFileNameAnsi = utf8ToAnsi(exeFileName);
  exeDir = folderOf(exeFileName);
  exeDirAnsi = utf8ToAnsi(exeDir);
  log = std::make_unique<Log>(exeDir + "/pmkload.log");
  log->writeLine("Pitch Mark Loader \"KIRANOWA\" graphic UI");
  log->writeLine(dateTimeStamp());
  log->writeLine("");

  int status = 0;
  try {
    status = runWithLog(arguments);
  } catch (...) {
    log->writeLine("Unsuccessful Program Termination. ");
    try {
      log->save();
    } catch (...) {
      // The failure that ended the run is the one to report.
    }
    throw;
  }
  log->writeLine("Successful Program Termination.");
  log->save();
  return status;
}

void writeTarget(const std::string& script) {
  try {
    platform::replaceFile(targetFileName, beforeNul(script));
  } catch (const platform::Exception& failure) {
    log->error(std::string("Error while writing into target file. - ") + failure.what());
  }
  log->writeLine("Successfully written.");
}

std::string readTextFile() {
  std::optional<std::string> path = platform::toolkit::openFileDialog();
  if (!path) return "";
  try {
    std::string bytes = platform::readFile(*path);
    return platform::ansiToUtf8(beforeNul(bytes));
  } catch (const platform::Exception& failure) {
    platform::toolkit::messageBox(failure.what(), "Error", platform::toolkit::Buttons::Ok,
                                  platform::toolkit::Icon::Warning);
    return "";
  }
}

}  // namespace kiranowa::pmkload
