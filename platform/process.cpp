#include "platform/process.h"

#include <errno.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <exception>
#include <mutex>
#include <system_error>
#include <thread>

#include "platform/errors.h"
#include "platform/files.h"

extern char** environ;

namespace platform {
namespace {

std::mutex programPathLock;
std::string programPathOverride;  // guarded by programPathLock

// Why `program`, a path with a "/", cannot be started, as an error number; 0
// when it is an executable file. posix_spawn does not report this on every C
// library: some only let the child end with status 127.
int whyNotExecutable(const std::string& program) {
  struct stat status;
  if (::stat(program.c_str(), &status) != 0) return errno;
  if (!S_ISREG(status.st_mode)) return EACCES;
  if (::access(program.c_str(), X_OK) != 0) return errno;
  return 0;
}

}  // namespace

std::string programPath() {
  {
    std::lock_guard<std::mutex> lock(programPathLock);
    if (!programPathOverride.empty()) return programPathOverride;
  }
  return readSymbolicLink("/proc/self/exe");
}

void setProgramPathForTesting(std::string path) {
  std::lock_guard<std::mutex> lock(programPathLock);
  programPathOverride = std::move(path);
}

void runOnWorker(const std::function<void()>& work) {
  std::exception_ptr failure;
  std::thread worker;
  try {
    worker = std::thread([&work, &failure] {
      try {
        work();
      } catch (...) {  // FatalError included: it belongs to the thread that waits
        failure = std::current_exception();
      }
    });
  } catch (const std::system_error& error) {
    throw Exception("Cannot start a worker thread: " + error.code().message());
  }
  worker.join();
  if (failure) std::rethrow_exception(failure);
}

int runAndWait(const std::vector<std::string>& argv) {
  if (argv.empty()) throw Exception("Cannot start a program: no program named");
  const std::string& program = argv[0];
  const std::string what = "Cannot start program '" + program + "'";
  std::vector<char*> arguments;
  for (const std::string& argument : argv) {
    // The child would see an argument with a NUL byte cut short.
    if (argument.find('\0') != std::string::npos) throw systemFailure(what, EINVAL);
    arguments.push_back(const_cast<char*>(argument.c_str()));
  }
  arguments.push_back(nullptr);

  const bool isPath = program.find('/') != std::string::npos;
  if (isPath) {
    if (const int error = whyNotExecutable(program)) throw systemFailure(what, error);
  }
  pid_t child;
  // A name without "/" is looked up in PATH, as a shell would.
  const int error =
      isPath ? ::posix_spawn(&child, program.c_str(), nullptr, nullptr, arguments.data(), environ)
             : ::posix_spawnp(&child, program.c_str(), nullptr, nullptr, arguments.data(), environ);
  if (error != 0) throw systemFailure(what, error);

  int status;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) throw systemFailure("Cannot wait for program '" + program + "'", errno);
  }
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WEXITSTATUS(status);
}

}  // namespace platform
