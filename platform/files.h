#ifndef PLATFORM_FILES_H_
#define PLATFORM_FILES_H_

#include <string>
#include <string_view>

// Whole-file operations. Paths are UTF-8, the file system's encoding; relative
// paths resolve against the current directory. Every failure is an Exception
// whose text names the path and the system's error text; a path holding a NUL
// byte names no file and fails with "Invalid argument". No file stays open
// after a call returns.
namespace platform {

std::string readFile(const std::string& path);

// Creates the file or truncates it, then writes the bytes.
void writeFile(const std::string& path, std::string_view bytes);

// Makes the bytes the whole content of the file, which stays the same file:
// same owner, group and access rights, same links. Where a new file in the
// same folder can be all of that, the bytes go into one that is then renamed
// over `path`, so a failure leaves the old content whole. Otherwise (a second
// hard link, an owner or group that the new file cannot have, a folder that
// takes no new file, a device or a pipe) the file is truncated and written in
// place, as writeFile would, and a failure may leave it cut short. When `path`
// is a symbolic link, the file it names is written and the link stays. A file
// that may not be written fails.
void replaceFile(const std::string& path, std::string_view bytes);

// Appends the bytes at the end of the file, creating it when missing.
void appendFile(const std::string& path, std::string_view bytes);

// True when a file, folder or anything else exists at the path (a symbolic
// link counts, even one whose target is missing); false also when the path
// cannot be looked at.
bool exists(const std::string& path);

void createDirectory(const std::string& path);

// Removes the folder and everything in it; symbolic links are removed, never
// followed. A path that names a file or a link removes just that.
void removeTree(const std::string& path);

// The target text of the symbolic link at the path, at whatever length.
std::string readSymbolicLink(const std::string& path);

}  // namespace platform

#endif  // PLATFORM_FILES_H_
