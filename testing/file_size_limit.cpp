#include "testing/file_size_limit.h"

#include <stdexcept>

namespace testing_support {

FileSizeLimit::FileSizeLimit(rlim_t bytes) {
  if (getrlimit(RLIMIT_FSIZE, &previousLimit_) != 0) throw std::runtime_error("getrlimit failed");
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  if (sigaction(SIGXFSZ, &ignore, &previousAction_) != 0)
    throw std::runtime_error("sigaction failed");
  rlimit limit = previousLimit_;
  limit.rlim_cur = bytes;
  if (setrlimit(RLIMIT_FSIZE, &limit) != 0) {
    sigaction(SIGXFSZ, &previousAction_, nullptr);
    throw std::runtime_error("setrlimit failed");
  }
}

FileSizeLimit::~FileSizeLimit() {
  setrlimit(RLIMIT_FSIZE, &previousLimit_);
  sigaction(SIGXFSZ, &previousAction_, nullptr);
}

}  // namespace testing_support
