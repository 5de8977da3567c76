/*
 * Writes a minimal dictionary source into a temporary folder, runs mecab-dict-index over it and
 * hands back the bytes of the resulting sys.dic. The source files and the output folder are all in
 * place before the compiler starts.
 */
#include "mecab/compileFixture.h"

#include <gtest/gtest.h>

#include "platform/files.h"
#include "platform/process.h"
#include "testing/temp_folder.h"

namespace kiranowa {

std::string compileFixture(const std::vector<std::string>& lexicon, const std::string& charset) {
  testing_support::TempFolder folder;
  // The least that mecab-dict-index takes: one context, the character
  // classes it insists on, their unknown-word entries and a cost factor.
  platform::writeFile(folder.file("matrix.def"), "1 1\n0 0 0\n");
  platform::writeFile(folder.file("char.def"), "DEFAULT 0 1 0\nSPACE 0 1 0\n0x0020 SPACE\n");
  platform::writeFile(folder.file("unk.def"),
                      "DEFAULT,0,0,0,記号,一般,*,*,*,*,*\nSPACE,0,0,0,記号,空白,*,*,*,*,*\n");
  platform::writeFile(folder.file("dicrc"), "cost-factor = 800\n");
  std::string csv;
  // The line end is added here, so the lexicon entries carry none.
  for (const std::string& line : lexicon) csv += line + "\n";
  platform::writeFile(folder.file("lexicon.csv"), csv);
  platform::createDirectory(folder.file("out"));
  const int status = platform::runAndWait({KIRANOWA_MECAB_DICT_INDEX, "-d", folder.path(), "-o",
                                           folder.file("out"), "-f", "UTF-8", "-t", charset});
  if (status != 0) {
    // ADD_FAILURE marks the test as failed but lets it run on, and an ASSERT could not be used in
    // a function that returns a value. Callers therefore check for an empty result themselves.
    ADD_FAILURE() << "mecab-dict-index failed with status " << status;
    return {};
  }
  return platform::readFile(folder.file("out/sys.dic"));
}

}  // namespace kiranowa
