// Process entry of the program: the arguments as UTF-8 texts, the main
// routine, and exit status 1 with a description on standard output for any
// failure that leaves it. Nothing needs starting or stopping around it here:
// sockets need no library start, and every worker thread is joined by the
// thread that started it before that returns.
#include <iostream>
#include <string>
#include <vector>

#include "app/pmkload.h"
#include "platform/errors.h"

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv, argv + argc);
  try {
    return kiranowa::pmkload::mainRoutine(arguments);
  } catch (...) {
    std::cout << "KIRANOWA failed: " << platform::describeCurrentFailure() << std::endl;
    return 1;
  }
}
