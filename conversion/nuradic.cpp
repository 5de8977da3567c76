#include "conversion/nuradic.h"

#include <cstdio>
#include <optional>

#include "app/pmklog.h"
#include "app/programFolder.h"
#include "app/utf8ToAnsi.h"
#include "conversion/NuradicForm.h"
#include "platform/ansi.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/random.h"

namespace kiranowa {

std::string exeDir;
std::string exeDirAnsi;

namespace {

// A name "nura" and five digits that nothing in the current directory holds.
std::string freeWorkDirectoryName() {
  for (;;) {
    char name[16];
    std::snprintf(name, sizeof name, "nura%05u", platform::drawUniform(0, 99999));
    if (!platform::exists(name)) return name;
  }
}

// The conversion proper, inside the work directory.
std::string convert(Log& log, const std::string& workDirectory, const std::string& text) {
  NuradicForm form;
  form.log = &log;
  form.workDirectory(workDirectory);
  form.textInput.setText(platform::ansiToUtf8(text));
  form.startReading();
  return form.result;
}

}  // namespace

std::string textToScript(const std::string& text) {
  exeDir = folderOf(platform::programPath());
  exeDirAnsi = utf8ToAnsi(exeDir);
  Log log(exeDir + "/pmkdic.log");
  log.writeLine("Pitch Mark Loader \"KIRANOWA\" Dictionary Reader");
  log.writeTime();

  std::optional<std::string> workDirectory;
  std::string script;
  try {
    const std::string name = freeWorkDirectoryName();
    platform::createDirectory(name);
    workDirectory = name;
    script = convert(log, name, text.substr(0, text.find('\0')));
    platform::removeTree(name);
    workDirectory.reset();
  } catch (...) {
    // The failure that ended the conversion is the one the caller sees, so
    // failures of the clean-up are dropped here.
    if (workDirectory) {
      try {
        platform::removeTree(*workDirectory);
      } catch (const platform::Exception&) {
      }
    }
    log.writeLine("Unsuccessful Program Termination. ");
    log.writeLine(timeOfDayStamp());
    try {
      log.save();
    } catch (const platform::Exception&) {
    }
    throw;
  }
  log.writeLine("Successful Program Termination.");
  log.writeLine(timeOfDayStamp());
  log.save();
  return script;
}

}  // namespace kiranowa
