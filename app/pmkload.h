#ifndef APP_PMKLOAD_H_
#define APP_PMKLOAD_H_

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/pmklog.h"

// The program's main routine and the module state it sets up for the rest of
// the application shell, with the two functions that move text between the
// main window and files. The module has a namespace of its own because the
// conversion keeps program-folder values of the same names.
namespace kiranowa::pmkload {

// Set by mainRoutine and kept for the whole run; GUI thread only.
// The main log, file exeDir + "/pmkload.log"; saved once, when mainRoutine ends.
extern std::unique_ptr<Log> log;
// The running program's full path: as the system gives it (UTF-8), and in ANSI.
extern std::string exeFileName;
extern std::string exeFileNameAnsi;
// The program's folder (folderOf(exeFileName)), in UTF-8 and in ANSI.
extern std::string exeDir;
extern std::string exeDirAnsi;
// The first argument after the program name (UTF-8), exactly as given.
extern std::string targetFileName;

// Runs the program: logs the start into "pmkload.log" in the program folder,
// takes arguments[1] as the target file, builds the main window and runs the
// message loop until it closes. Returns 0, or 1 without a target argument.
// Every way out after the banner writes "Successful Program Termination." or
// "Unsuccessful Program Termination. " and saves the log; a failure (the main
// window's construction, the final save) passes out after that.
int mainRoutine(const std::vector<std::string>& arguments);

// Replaces the target file's content with the script's bytes before its first
// NUL through platform::replaceFile: the file keeps its owner, rights and
// links, and its old content whole when the write fails unless it has to be
// written in place. Logs "Successfully written.". A failure goes through
// log->error, so it arrives as platform::FatalError carrying "Error while
// writing into target file. - " and the cause.
void writeTarget(const std::string& script);

// Lets the user pick a file in the open-file dialog and returns its bytes
// (before the first NUL) decoded from ANSI to UTF-8. Returns "" when the
// dialog is cancelled, and after showing the failure in a message box
// captioned "Error" when the file cannot be read.
std::string readTextFile();

}  // namespace kiranowa::pmkload

#endif  // APP_PMKLOAD_H_
