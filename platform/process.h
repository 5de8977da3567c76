#ifndef PLATFORM_PROCESS_H_
#define PLATFORM_PROCESS_H_

#include <functional>
#include <string>
#include <vector>

namespace platform {

// Full path of the running program (/proc/self/exe), never cut short.
// Throws Exception when it cannot be read.
std::string programPath();

// Makes programPath() return `path` (tests place a program folder of their
// own this way); an empty text restores the real path.
void setProgramPathForTesting(std::string path);

// Runs `work` on a new thread and joins it at once. The thread is held to the
// CPU the caller runs on, and so is every program it starts, so they run as
// warm as the caller would. A failure that ends the worker (anything thrown,
// FatalError included) is raised again after the join. Throws Exception when
// the thread cannot be started or joined.
void runOnWorker(const std::function<void()>& work);

// Starts argv[0] with these arguments, no shell in between, in the current
// directory, and waits for it. Returns its exit status (or 128 + signal).
// Throws Exception when it cannot be started.
int runAndWait(const std::vector<std::string>& argv);

}  // namespace platform

#endif  // PLATFORM_PROCESS_H_
