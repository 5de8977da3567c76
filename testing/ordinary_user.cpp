#include "testing/ordinary_user.h"

#include <errno.h>
#include <grp.h>
#include <pwd.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace testing_support {
namespace {

// Throws `what` with the text of errno.
[[noreturn]] void fail(const char* what) {
  const int error = errno;
  throw std::runtime_error(std::string(what) + ": " + std::strerror(error));
}

// The process's identity while it lives, taken back when it goes. The saved
// user ID stays root's while the real and effective ones are nobody's: that
// keeps the way back open, and root's capabilities in the permitted set only,
// so no check of the kernel sees them meanwhile.
class TemporaryIdentity {
 public:
  explicit TemporaryIdentity(const OrdinaryUser& user) {
    if (getresuid(&uid_[0], &uid_[1], &uid_[2]) != 0 ||
        getresgid(&gid_[0], &gid_[1], &gid_[2]) != 0)
      fail("Cannot read the process's IDs");
    const int count = getgroups(0, nullptr);
    if (count < 0) fail("Cannot read the supplementary groups");
    groups_.resize(static_cast<size_t>(count));
    if (getgroups(count, groups_.data()) != count) fail("Cannot read the supplementary groups");
    // Any change of the effective user makes the process undumpable.
    dumpable_ = prctl(PR_GET_DUMPABLE, 0, 0, 0, 0);
    // glibc applies each change to every thread of the process.
    if (setgroups(0, nullptr) != 0) fail("Cannot drop the supplementary groups");
    if (setresgid(user.gid, user.gid, static_cast<gid_t>(-1)) != 0) {
      const int error = errno;
      restore();
      errno = error;
      fail("Cannot take the ordinary user's group");
    }
    if (setresuid(user.uid, user.uid, static_cast<uid_t>(-1)) != 0) {
      const int error = errno;
      restore();
      errno = error;
      fail("Cannot take the ordinary user");
    }
  }
  ~TemporaryIdentity() { restore(); }
  TemporaryIdentity(const TemporaryIdentity&) = delete;
  TemporaryIdentity& operator=(const TemporaryIdentity&) = delete;

 private:
  // The rest of the test binary would run as the wrong user: nothing can go
  // on when the way back fails.
  void restore() {
    if (setresuid(uid_[0], uid_[1], uid_[2]) != 0 || setresgid(gid_[0], gid_[1], gid_[2]) != 0 ||
        setgroups(groups_.size(), groups_.data()) != 0) {
      std::perror("Cannot take back the test process's user");
      std::abort();
    }
    if (dumpable_ >= 0) prctl(PR_SET_DUMPABLE, dumpable_, 0, 0, 0);
  }

  uid_t uid_[3];
  gid_t gid_[3];
  std::vector<gid_t> groups_;
  int dumpable_ = -1;
};

}  // namespace

bool runningAsRoot() { return geteuid() == 0; }

OrdinaryUser ordinaryUser() {
  if (!runningAsRoot()) return {geteuid(), getegid()};
  const passwd* user = getpwnam("nobody");
  const group* group = getgrnam("nogroup");
  if (user == nullptr || group == nullptr)
    throw std::runtime_error("The system has no user nobody or no group nogroup");
  return {user->pw_uid, group->gr_gid};
}

void runAsOrdinaryUser(const std::function<void()>& body) {
  if (!runningAsRoot()) return body();
  TemporaryIdentity identity(ordinaryUser());
  body();
}

void giveToOrdinaryUser(const std::string& path) {
  if (!runningAsRoot()) return;
  const OrdinaryUser user = ordinaryUser();
  if (lchown(path.c_str(), user.uid, user.gid) != 0) {
    const int error = errno;
    throw std::runtime_error("Cannot give " + path + " to nobody: " + std::strerror(error));
  }
}

}  // namespace testing_support
