/*
 * Checks the program path, the worker thread and the starting of programs against the running
 * system, with actual threads, CPU sets and child processes. The CPU test rests on two helpers
 * that read and set the calling thread's affinity, and on a class that puts the earlier set back.
 * The tests of started programs share a fixture that writes a small shell script, so what the
 * child received can be read back from a file. The program path and the CPU set are restored after
 * use, because later tests run in the same process.
 */
#include "platform/process.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "platform/errors.h"
#include "platform/files.h"
#include "testing/temp_folder.h"

namespace platform {
namespace {

using ::testing::HasSubstr;

TEST(ProgramPath, IsTheRunningProgramUntilReplaced) {
  // Read before the replacement, so the last check can tell that the same path comes back.
  const std::string real = programPath();
  EXPECT_EQ('/', real.front());
  EXPECT_THAT(real, ::testing::EndsWith("/platform_test"));
  EXPECT_TRUE(exists(real));
  setProgramPathForTesting("/elsewhere/kiranowa");
  EXPECT_EQ("/elsewhere/kiranowa", programPath());
  setProgramPathForTesting("");
  EXPECT_EQ(real, programPath());
}

TEST(RunOnWorker, RunsOnAnotherThreadAndWaitsForIt) {
  std::thread::id workerId;
  std::atomic<bool> done{false};
  runOnWorker([&] {
    // A plain variable is enough here: the join inside runOnWorker makes the worker's writes
    // visible to the caller.
    workerId = std::this_thread::get_id();
    done = true;
  });
  EXPECT_TRUE(done);
  EXPECT_NE(std::this_thread::get_id(), workerId);
}

TEST(RunOnWorker, RaisesTheWorkersFailureAgain) {
  EXPECT_THROW(runOnWorker([] { throw Exception("socket closed"); }), Exception);
  try {
    // Caught by hand rather than with EXPECT_THROW, so that the message can be checked along with
    // the type.
    runOnWorker([] { throw FatalError("missing key"); });
    ADD_FAILURE() << "nothing raised";
  } catch (const FatalError& failure) {
    EXPECT_EQ("missing key", failure.message());
  }
  // An int has no exception base class, so this passes only if the worker's failure is carried
  // over whatever its type.
  EXPECT_THROW(runOnWorker([] { throw 7; }), int);
}

// The CPUs the calling thread may run on.
std::vector<int> cpusOfThisThread() {
  cpu_set_t set;
  EXPECT_EQ(0, pthread_getaffinity_np(pthread_self(), sizeof set, &set));
  std::vector<int> cpus;
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
    if (CPU_ISSET(cpu, &set)) cpus.push_back(cpu);
  return cpus;
}

// Returns void because ASSERT_EQ leaves the function with a bare return; cpusOfThisThread returns
// a value and so has to use EXPECT_EQ.
void holdThisThreadTo(const std::vector<int>& cpus) {
  cpu_set_t set;
  CPU_ZERO(&set);
  for (int cpu : cpus) CPU_SET(cpu, &set);
  ASSERT_EQ(0, pthread_setaffinity_np(pthread_self(), sizeof set, &set));
}

// Holds the calling thread to a set of CPUs, as taskset would, for its
// lifetime.
class HeldToCpus {
 public:
  // The initializer reads the old set before the body narrows it; the other way round the
  // destructor would restore the narrowed set.
  explicit HeldToCpus(const std::vector<int>& cpus) : previous_(cpusOfThisThread()) {
    holdThisThreadTo(cpus);
  }
  ~HeldToCpus() { holdThisThreadTo(previous_); }

 private:
  std::vector<int> previous_;
};

TEST(RunOnWorker, HoldsTheWorkerAndWhatItStartsToTheCallersCpu) {
  testing_support::TempFolder folder;
  const std::string childCpus = folder.file("child");
  const std::vector<int> allowed = cpusOfThisThread();
  // As the program runs, under `taskset -c a,b`, and under `taskset -c a`.
  std::vector<std::vector<int>> callerSets = {allowed};
  // With CPUs 0 to 3 allowed the sets are {0,1,2,3}, {0,1} and {3}. With only two allowed, the
  // pair would repeat the full set, hence "more than 2".
  if (allowed.size() > 2) callerSets.push_back({allowed[0], allowed[1]});
  if (allowed.size() > 1) callerSets.push_back({allowed.back()});
  for (const std::vector<int>& callerSet : callerSets) {
    SCOPED_TRACE(::testing::PrintToString(callerSet));
    // Lives for one round, so each round ends with the thread back on its full set.
    HeldToCpus held(callerSet);
    std::vector<int> workerSet;
    int workerCpu = -1;
    runOnWorker([&] {
      workerSet = cpusOfThisThread();
      workerCpu = sched_getcpu();
      // The shell takes the argument after the script as $0, so the path needs no quoting inside
      // the script. grep reads its own status, which shows the CPU set handed down from the worker
      // through the shell. Each round's ">" empties the file first.
      runAndWait(
          {"/bin/sh", "-c", "grep '^Cpus_allowed_list:' /proc/self/status > \"$0\"", childCpus});
    });
    EXPECT_EQ(callerSet, cpusOfThisThread());  // the caller's own set stays
    // Must stop the test when it fails, since the lines below read workerSet[0].
    ASSERT_EQ(1u, workerSet.size());
    // The scheduler may move the caller among its CPUs, so the test can only ask for one of them,
    // not for a particular one.
    EXPECT_THAT(callerSet, ::testing::Contains(workerSet[0]));
    EXPECT_EQ(workerSet[0], workerCpu);
    EXPECT_EQ("Cpus_allowed_list:\t" + std::to_string(workerSet[0]) + "\n", readFile(childCpus));
  }
}

// A folder whose name holds blanks, quotes and shell characters, with a
// program in it that writes its arguments, each ended by NUL, into "args"
// in the current directory, and ends with the status of its first argument.
class RunAndWaitTest : public ::testing::Test {
 protected:
  RunAndWaitTest() : folder_(/*enter=*/true) {
    const std::string odd = folder_.file("it's a \"dir\" $(x) ;&");
    createDirectory(odd);
    program_ = odd + "/echo args";
    // printf repeats its format for each argument, which puts a NUL after every one. The first
    // argument becomes the exit status and so has to be a number.
    writeFile(program_, "#!/bin/sh\nprintf '%s\\0' \"$@\" > args\nexit \"$1\"\n");
    chmod(program_.c_str(), 0755);
  }

  testing_support::TempFolder folder_;
  std::string program_;
};

TEST_F(RunAndWaitTest, HandsTheArgumentsOverVerbatim) {
  // The first entry is the exit status the script ends with. The rest would be split, expanded,
  // dropped or run if a shell read them: "a b" would become two words, "*" a list of file names,
  // and the touch commands would create "pwned".
  const std::vector<std::string> arguments = {"0",
                                              "a b",
                                              "'",
                                              "\"",
                                              "$(touch pwned)",
                                              "`touch pwned`",
                                              "; touch pwned",
                                              "*",
                                              "",
                                              "\\",
                                              "|",
                                              "&&",
                                              "line\nbreak",
                                              "\x82\xA0",
                                              "-c",
                                              "%s"};
  std::vector<std::string> argv = {program_};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  EXPECT_EQ(0, runAndWait(argv));
  std::string want;
  // The NUL is built as a string of length 1 because appending the literal "\0" would add nothing.
  // "a b" gives four bytes, and the empty argument gives a single NUL.
  for (const std::string& argument : arguments) want += argument + std::string(1, '\0');
  EXPECT_EQ(want, readFile("args"));
  EXPECT_FALSE(exists("pwned"));
}

TEST_F(RunAndWaitTest, ReturnsTheExitStatus) {
  EXPECT_EQ(7, runAndWait({program_, "7"}));
  EXPECT_EQ(3, runAndWait({"sh", "-c", "exit 3"}));  // found in PATH
  // $$ is the shell's own process id, so it ends itself by SIGTERM, signal 15, and the result is
  // 143.
  EXPECT_EQ(128 + 15, runAndWait({"/bin/sh", "-c", "kill -TERM $$"}));
}

TEST_F(RunAndWaitTest, ThrowsWhenTheProgramCannotStart) {
  // Gives the failure's text, or "started" when runAndWait returns. The declared std::string
  // return type copies the text out while the caught exception still exists.
  const auto failureText = [](const std::vector<std::string>& argv) -> std::string {
    try {
      runAndWait(argv);
    } catch (const Exception& failure) {
      return failure.what();
    }
    return "started";
  };
  const std::string missing = folder_.file("no such program");
  EXPECT_EQ("Cannot start program '" + missing + "': No such file or directory",
            failureText({missing}));
  writeFile("plain", "#!/bin/sh\n");
  // Without an execute bit the system refuses to run the file, although it can be read.
  chmod("plain", 0644);
  EXPECT_EQ("Cannot start program './plain': Permission denied", failureText({"./plain"}));
  EXPECT_EQ("Cannot start program '" + folder_.path() + "': Permission denied",
            failureText({folder_.path()}));
  EXPECT_THAT(failureText({"kiranowa-no-such-program-here"}),
              HasSubstr("Cannot start program 'kiranowa-no-such-program-here': "));
  // The length 3 keeps the NUL inside the string. Program arguments end at their first NUL, so
  // this one could not arrive whole and has to be refused.
  EXPECT_THAT(failureText({program_, std::string("a\0b", 3)}), HasSubstr("Invalid argument"));
  EXPECT_THAT(failureText({""}), HasSubstr("Cannot start program '': "));
  EXPECT_EQ("Cannot start a program: no program named", failureText({}));
  // The script writes "args" whenever it runs, so its absence shows that the call with the NUL
  // argument never started it.
  EXPECT_FALSE(exists("args"));
}

}  // namespace
}  // namespace platform
