#ifndef CONVERSION_CONVERSIONFIXTURE_H_
#define CONVERSION_CONVERSIONFIXTURE_H_

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/toolkit/dialogs.h"
#include "testing/temp_folder.h"

namespace kiranowa {

// A program folder and a current directory of the test's own. programPath()
// names a program in the program folder, whose mecab/ is a link to the
// build's MeCab folder (or a fake written by the test), so pmkdic.log and the
// work directories of parallel tests never meet. Every box is answered "OK"
// and kept in `boxes`.
class ConversionFixture : public testing::Test {
 protected:
  ConversionFixture();
  ~ConversionFixture() override;

  // Makes mecab/bin/mecab a shell script with this body; the build's MeCab
  // runs as "$REAL_MECAB" inside it.
  void useFakeMecab(const std::string& body);
  // Leaves the program folder without any mecab/.
  void removeMecab();

  // The conversion log of the last conversion.
  std::string conversionLog() const;
  // The names in the current directory that begin with "nura".
  std::vector<std::string> workDirectories() const;

  testing_support::TempFolder program;
  testing_support::TempFolder current{true};
  std::vector<platform::toolkit::BoxRequest> boxes;

 private:
  platform::toolkit::Responder previousResponder_;
};

// The build's MeCab folder (mecab/bin/mecab, etc/, dic/).
std::string buildMecabFolder();

// UTF-8 text as ANSI (Shift-JIS) bytes, for readable test data.
std::string sjis(const std::string& utf8);

}  // namespace kiranowa

#endif  // CONVERSION_CONVERSIONFIXTURE_H_
