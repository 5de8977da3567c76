#ifndef TESTING_TEMP_FOLDER_H_
#define TESTING_TEMP_FOLDER_H_

#include <string>

namespace testing_support {

// A fresh folder under the system's temporary folder, removed with everything
// in it when the object goes. With `enter` the current directory moves into
// it and back again at the end, so a test that works with relative file names
// works in a place of its own.
class TempFolder {
 public:
  explicit TempFolder(bool enter = false);
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }
  // path() + "/" + name.
  std::string file(const std::string& name) const;

 private:
  std::string path_;
  std::string previousDirectory_;
};

}  // namespace testing_support

#endif  // TESTING_TEMP_FOLDER_H_
