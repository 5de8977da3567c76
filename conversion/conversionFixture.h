#ifndef CONVERSION_CONVERSIONFIXTURE_H_
#define CONVERSION_CONVERSIONFIXTURE_H_

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/pmklog.h"
#include "conversion/NuradicForm.h"
#include "testing/scoped_responder.h"
#include "testing/temp_folder.h"

namespace kiranowa {

// A program folder and a current directory of the test's own. programPath()
// names a program in the program folder, whose mecab/ is a link to the
// build's MeCab folder (or a fake written by the test), so pmkdic.log and the
// work directories of parallel tests never meet. The current directory holds
// the four dictionary files, empty, and the online dictionary is a host that
// never resolves. A box that the test does not script into `responder` fails
// it.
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
  testing_support::ScopedResponder responder;

 private:
  std::string savedHost_;
};

// A conversion form with a log of its own ("test.log" in the program
// folder), and `exeDir` set to the program folder as a conversion sets it.
class ConversionFormFixture : public ConversionFixture {
 protected:
  ConversionFormFixture();

  // The log's lines after its header line, as saved now.
  std::string savedLog();

  Log log{program.file("test.log")};
  NuradicForm form;
};

// The build's MeCab folder (mecab/bin/mecab, etc/, dic/).
std::string buildMecabFolder();

// UTF-8 text as ANSI (Shift-JIS) bytes, for readable test data.
std::string sjis(const std::string& utf8);

// `count` texts of `length` random bytes each, the same for the same seed.
std::vector<std::string> randomTexts(unsigned seed, size_t count, size_t length);

}  // namespace kiranowa

#endif  // CONVERSION_CONVERSIONFIXTURE_H_
