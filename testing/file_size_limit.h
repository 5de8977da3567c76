#ifndef TESTING_FILE_SIZE_LIMIT_H_
#define TESTING_FILE_SIZE_LIMIT_H_

#include <signal.h>
#include <sys/resource.h>

namespace testing_support {

// While it lives, no file of this process can grow beyond `bytes`: a write
// past the limit fails with EFBIG (SIGXFSZ is ignored meanwhile). A way to make
// a write fail halfway that works for root as well, whom permissions don't
// stop. Restores the previous limit and signal handling when it goes.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit previousLimit_{};
  struct sigaction previousAction_ {};
};

}  // namespace testing_support

#endif  // TESTING_FILE_SIZE_LIMIT_H_
