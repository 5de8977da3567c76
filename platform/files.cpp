#include "platform/files.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <vector>

#include "platform/errors.h"

namespace platform {
namespace {

// Owns one open file descriptor and closes it when it goes.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(Descriptor&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;

  bool valid() const { return fd_ >= 0; }
  int get() const { return fd_; }
  // Closes now; returns 0 or the error number of close().
  int close() {
    const int fd = fd_;
    fd_ = -1;
    // On Linux the descriptor is gone even when close() reports EINTR.
    return ::close(fd) == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

// The path in quotes for a message; a NUL byte shows as "\0", since a
// message is read up to its first NUL.
std::string quoted(const std::string& path) {
  std::string text = "'";
  for (const char c : path) {
    if (c == '\0')
      text += "\\0";
    else
      text += c;
  }
  return text + "'";
}

// The system's calls would take a path with a NUL byte for the shorter one before it.
void checkPath(const std::string& path, const std::string& what) {
  if (path.find('\0') != std::string::npos) throw systemFailure(what, EINVAL);
}

int openFile(const std::string& path, int flags) {
  int fd;
  do {
    fd = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// Writes all of the bytes; returns 0 or the error number of the failing write.
int writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return 0;
}

// Writes the bytes to an open file and closes it, throwing `what` with the error.
void writeAndClose(Descriptor& file, std::string_view bytes, const std::string& what) {
  int error = writeAll(file.get(), bytes);
  const int closeError = file.close();
  if (error == 0) error = closeError;
  if (error != 0) throw systemFailure(what, error);
}

// The folder part of a path, with its final "/"; "" for a bare name.
std::string folderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The file that a chain of symbolic links at `path` ends in (it need not
// exist); `path` itself when it is no link.
std::string followLinks(const std::string& path) {
  constexpr int kMaxLinks = 40;  // the kernel's own limit
  std::string current = path;
  for (int links = 0;; ++links) {
    struct stat status;
    if (::lstat(current.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return current;
    if (links == kMaxLinks) throw systemFailure("Cannot replace file " + quoted(path), ELOOP);
    const std::string target = readSymbolicLink(current);
    current = !target.empty() && target.front() == '/' ? target : folderOf(current) + target;
  }
}

// A new, empty file beside `path` that no one else has opened; sets `tempPath`.
Descriptor createTempBeside(const std::string& path, std::string* tempPath) {
  static std::atomic<unsigned> counter{0};
  const std::string folder = folderOf(path);
  // A short stem keeps the name within the file system's limit.
  const std::string stem = path.substr(folder.size(), 64);
  for (;;) {
    *tempPath = folder + "." + stem + ".tmp" + std::to_string(::getpid()) + "-" +
                std::to_string(counter.fetch_add(1));
    Descriptor file(openFile(*tempPath, O_WRONLY | O_CREAT | O_EXCL));
    if (file.valid() || errno != EEXIST) return file;
  }
}

// Truncates the file at `path` (creating it when missing) and writes the bytes
// into it: the file stays the same file, with its owner, rights and links.
// Failures throw `openWhat` or `writeWhat` with the error.
void writeInPlace(const std::string& path, std::string_view bytes, const std::string& openWhat,
                  const std::string& writeWhat) {
  Descriptor file(openFile(path, O_WRONLY | O_CREAT | O_TRUNC));
  if (!file.valid()) throw systemFailure(openWhat, errno);
  writeAndClose(file, bytes, writeWhat);
}

// Gives the open file the owner, group and access rights that `old` names;
// false when it cannot have them all.
bool takeIdentity(int file, const struct stat& old) {
  // A change of owner clears the set-user-ID and set-group-ID bits, so it comes
  // first. Only root may give a file to another user, and another user's
  // group only to a member of it.
  static_cast<void>(::fchown(file, old.st_uid, old.st_gid));
  static_cast<void>(::fchmod(file, old.st_mode & 07777));
  struct stat made;
  return ::fstat(file, &made) == 0 && made.st_uid == old.st_uid && made.st_gid == old.st_gid &&
         (made.st_mode & 07777) == (old.st_mode & 07777);
}

// Writes the bytes to a new file beside `path` and renames it over `path`, so
// that a failure leaves the old content whole. Returns false, having changed
// nothing, when the new file would not be the old one again: when the folder
// takes no new file, or when the new file cannot have the owner, group and
// access rights of `old` (the file's status; null when there is no file yet).
bool replaceThroughNewFile(const std::string& path, const struct stat* old, std::string_view bytes,
                           const std::string& what) {
  std::string tempPath;
  Descriptor file = createTempBeside(path, &tempPath);
  if (!file.valid()) {
    if (errno == EACCES) return false;
    throw systemFailure(what, errno);
  }
  if (old != nullptr && !takeIdentity(file.get(), *old)) {
    file.close();
    ::unlink(tempPath.c_str());
    return false;
  }
  int error = writeAll(file.get(), bytes);
  // On disk before the rename, so that a crash leaves the old or the new content whole.
  if (error == 0 && ::fsync(file.get()) != 0) error = errno;
  const int closeError = file.close();
  if (error == 0) error = closeError;
  if (error == 0 && ::rename(tempPath.c_str(), path.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(tempPath.c_str());
    throw systemFailure(what, error);
  }
  return true;
}

// Removes everything inside the open folder `folder`, named `path` in messages.
void removeEntries(int folder, const std::string& path) {
  std::vector<std::string> names;
  {
    // fdopendir takes over the descriptor it is given, so it gets a copy.
    const int listing = ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
    if (listing < 0) throw systemFailure("Cannot read directory " + quoted(path), errno);
    DIR* directory = ::fdopendir(listing);
    if (directory == nullptr) {
      const int error = errno;
      ::close(listing);
      throw systemFailure("Cannot read directory " + quoted(path), error);
    }
    for (;;) {
      errno = 0;
      const dirent* entry = ::readdir(directory);
      if (entry == nullptr) break;
      const std::string name = entry->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    const int error = errno;
    ::closedir(directory);
    if (error != 0) throw systemFailure("Cannot read directory " + quoted(path), error);
  }
  for (const std::string& name : names) {
    const std::string entryPath = path + "/" + name;
    struct stat status;
    if (::fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
      if (errno == ENOENT) continue;  // gone meanwhile
      throw systemFailure("Cannot remove " + quoted(entryPath), errno);
    }
    if (S_ISDIR(status.st_mode)) {
      Descriptor child(
          ::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
      if (!child.valid()) throw systemFailure("Cannot open directory " + quoted(entryPath), errno);
      removeEntries(child.get(), entryPath);
    }
    if (::unlinkat(folder, name.c_str(), S_ISDIR(status.st_mode) ? AT_REMOVEDIR : 0) != 0)
      throw systemFailure("Cannot remove " + quoted(entryPath), errno);
  }
}

}  // namespace

std::string readFile(const std::string& path) {
  checkPath(path, "Cannot open file " + quoted(path));
  Descriptor file(openFile(path, O_RDONLY));
  if (!file.valid()) throw systemFailure("Cannot open file " + quoted(path), errno);
  struct stat status;
  std::string bytes;
  if (::fstat(file.get(), &status) == 0 && status.st_size > 0)
    bytes.reserve(static_cast<size_t>(status.st_size));
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(file.get(), buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      throw systemFailure("Cannot read file " + quoted(path), errno);
    }
    if (got == 0) return bytes;
    bytes.append(buffer, static_cast<size_t>(got));
  }
}

void writeFile(const std::string& path, std::string_view bytes) {
  checkPath(path, "Cannot open file " + quoted(path));
  writeInPlace(path, bytes, "Cannot open file " + quoted(path),
               "Cannot write file " + quoted(path));
}

void replaceFile(const std::string& path, std::string_view bytes) {
  const std::string what = "Cannot replace file " + quoted(path);
  checkPath(path, what);
  const std::string target = followLinks(path);
  struct stat old;
  const bool present = ::stat(target.c_str(), &old) == 0;
  // Not even a new file may take the place of a file that may not be written.
  if (present && ::access(target.c_str(), W_OK) != 0) throw systemFailure(what, errno);
  // A device, a pipe or a file with a second name would be cut loose from what
  // it is by a new file; they are written where they are.
  const bool alone = !present || (S_ISREG(old.st_mode) && old.st_nlink == 1);
  if (alone && replaceThroughNewFile(target, present ? &old : nullptr, bytes, what)) return;
  writeInPlace(target, bytes, what, what);
}

void appendFile(const std::string& path, std::string_view bytes) {
  checkPath(path, "Cannot open file " + quoted(path));
  Descriptor file(openFile(path, O_WRONLY | O_APPEND | O_CREAT));
  if (!file.valid()) throw systemFailure("Cannot open file " + quoted(path), errno);
  writeAndClose(file, bytes, "Cannot write file " + quoted(path));
}

bool exists(const std::string& path) {
  struct stat status;
  return path.find('\0') == std::string::npos && ::lstat(path.c_str(), &status) == 0;
}

void createDirectory(const std::string& path) {
  checkPath(path, "Cannot create directory " + quoted(path));
  if (::mkdir(path.c_str(), 0777) != 0)
    throw systemFailure("Cannot create directory " + quoted(path), errno);
}

void removeTree(const std::string& path) {
  checkPath(path, "Cannot remove " + quoted(path));
  struct stat status;
  if (::lstat(path.c_str(), &status) != 0)
    throw systemFailure("Cannot remove " + quoted(path), errno);
  if (S_ISDIR(status.st_mode)) {
    Descriptor folder(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!folder.valid()) throw systemFailure("Cannot open directory " + quoted(path), errno);
    removeEntries(folder.get(), path);
  }
  if ((S_ISDIR(status.st_mode) ? ::rmdir(path.c_str()) : ::unlink(path.c_str())) != 0)
    throw systemFailure("Cannot remove " + quoted(path), errno);
}

std::string readSymbolicLink(const std::string& path) {
  checkPath(path, "Cannot read link " + quoted(path));
  std::string target(256, '\0');
  for (;;) {
    const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
    if (length < 0) throw systemFailure("Cannot read link " + quoted(path), errno);
    // A target that fills the buffer may have been cut: try again with more room.
    if (static_cast<size_t>(length) < target.size()) {
      target.resize(static_cast<size_t>(length));
      return target;
    }
    target.resize(target.size() * 2);
  }
}

}  // namespace platform
