#ifndef TESTING_ORDINARY_USER_H_
#define TESTING_ORDINARY_USER_H_

#include <sys/types.h>

#include <functional>
#include <string>

namespace testing_support {

// The user and group that runAsOrdinaryUser runs its body as: nobody and
// nogroup when the process runs as root, the process's own otherwise.
struct OrdinaryUser {
  uid_t uid;
  gid_t gid;
};
OrdinaryUser ordinaryUser();

// True when the process runs as root, whom file permissions do not stop.
bool runningAsRoot();

// Runs `body` with the rights of an ordinary user, so that file permissions
// stop it as they stop any user. A process running as root becomes nobody
// (real and effective user), nogroup, with no supplementary groups and no
// effective capabilities, for the call, and root again when the body returns
// or throws (only its saved user ID stays root's, which keeps the way back
// open and which no permission check looks at); any other user runs the body
// as itself, through the same call.
// The body runs in this process and thread: gtest assertions inside it count,
// and everything the test set up stays valid. Folders that it uses must be
// reachable by the user (a TempFolder is mode 0700 when made).
void runAsOrdinaryUser(const std::function<void()>& body);

// Makes the user of runAsOrdinaryUser the owner of the file or folder (for
// root; any other user owns what it made already).
void giveToOrdinaryUser(const std::string& path);

}  // namespace testing_support

#endif  // TESTING_ORDINARY_USER_H_
