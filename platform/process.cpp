#include "platform/process.h"

#include <errno.h>
#include <pthread.h>
#include <sched.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <exception>
#include <mutex>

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

// What one worker thread runs, and how it ended.
struct Worker {
  const std::function<void()>& work;
  std::exception_ptr failure;  // anything thrown, FatalError included
};

void* runWorker(void* state) {
  Worker& worker = *static_cast<Worker*>(state);
  try {
    worker.work();
  } catch (...) {  // it belongs to the thread that waits
    worker.failure = std::current_exception();
  }
  return nullptr;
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
  Worker worker{work, nullptr};
  // The worker runs on the caller's CPU, which the caller leaves free while
  // it waits, and whatever the worker starts inherits that one-CPU set: a new
  // thread, and a program it starts, would otherwise land on an idle CPU whose
  // caches and clock are cold. The caller's own CPU set is left as it is.
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  const int cpu = ::sched_getcpu();
  bool pinned = false;
  if (cpu >= 0 && cpu < CPU_SETSIZE) {
    cpu_set_t callerCpu;
    CPU_ZERO(&callerCpu);
    CPU_SET(cpu, &callerCpu);
    pinned = ::pthread_attr_setaffinity_np(&attributes, sizeof callerCpu, &callerCpu) == 0;
  }
  pthread_t thread;
  int error = ::pthread_create(&thread, &attributes, runWorker, &worker);
  pthread_attr_destroy(&attributes);
  // The CPU may have gone offline since: the worker then runs wherever.
  if (error == EINVAL && pinned) error = ::pthread_create(&thread, nullptr, runWorker, &worker);
  if (error != 0) throw systemFailure("Cannot start a worker thread", error);
  if (const int joinError = ::pthread_join(thread, nullptr))
    throw systemFailure("Cannot wait for a worker thread", joinError);
  if (worker.failure) std::rethrow_exception(worker.failure);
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
