/*
 * Builds the surroundings of a conversion for the tests: a program folder with a MeCab in it, a
 * current directory with dictionary files, and an online host that fails at once. The constructor
 * redirects process-wide settings and the destructor puts them back, so tests in one process do
 * not affect each other. Helpers swap MeCab for a fake and read back what a conversion leaves
 * behind.
 */
#include "conversion/conversionFixture.h"

#include <sys/stat.h>

#include <filesystem>
#include <random>

#include "conversion/nuradic.h"
#include "dictionary/onlineDictionaryHost.h"
#include "platform/ansi.h"
#include "platform/files.h"
#include "platform/process.h"
#include "testing/random_bytes.h"

namespace kiranowa {

std::string buildMecabFolder() { return KIRANOWA_MECAB_FOLDER; }

std::string sjis(const std::string& utf8) { return platform::utf8ToAnsiText(utf8); }

// One generator runs through all the texts, so each text depends on the seed and on the length of
// those before it.
std::vector<std::string> randomTexts(unsigned seed, size_t count, size_t length) {
  std::mt19937 random(seed);
  std::vector<std::string> texts;
  for (size_t i = 0; i < count; ++i) texts.push_back(testing_support::randomBytes(random, length));
  return texts;
}

// The host is saved in the initializer list, before the body overwrites it.
ConversionFixture::ConversionFixture() : savedHost_(onlineDictionaryHost) {
  // textToScript takes its program folder from this path, so the log and MeCab are looked for in
  // the test's own folder.
  platform::setProgramPathForTesting(program.file("kiranowa"));
  std::filesystem::create_directory_symlink(buildMecabFolder(), program.file("mecab"));
  for (const char* name : {"system.dic", "user.dic", "cache.dat", "unknown.dic"})
    platform::writeFile(current.file(name), "");
  // A name that never resolves: the first word that goes online fails at
  // once and switches the online lookup off, without touching the network.
  onlineDictionaryHost = "nonexistent.invalid";
}

ConversionFixture::~ConversionFixture() {
  platform::setProgramPathForTesting("");
  onlineDictionaryHost = savedHost_;
}

void ConversionFixture::removeMecab() { platform::removeTree(program.file("mecab")); }

void ConversionFixture::useFakeMecab(const std::string& body) {
  // The link has to go first: creating folders and writing through it would overwrite the launcher
  // in the build's own MeCab folder.
  removeMecab();
  std::filesystem::create_directories(program.file("mecab/bin"));
  const std::string launcher = program.file("mecab/bin/mecab");
  platform::writeFile(
      launcher, "#!/bin/sh\nREAL_MECAB='" + buildMecabFolder() + "/bin/mecab'\n" + body + "\n");
  ::chmod(launcher.c_str(), 0755);
}

ConversionFormFixture::ConversionFormFixture() {
  // These tests call the form without textToScript, which would otherwise set `exeDir`.
  exeDir = program.path();
  form.log = &log;
}

std::string ConversionFormFixture::savedLog() {
  log.save();
  std::string content = platform::readFile(program.file("test.log"));
  // Cuts after the first CR LF, which ends the header line.
  return content.substr(content.find("\r\n") + 2);
}

std::string ConversionFixture::conversionLog() const {
  return platform::readFile(program.file("pmkdic.log"));
}

std::vector<std::string> ConversionFixture::workDirectories() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(current.path())) {
    std::string name = entry.path().filename().string();
    // Searching backwards from position 0 tests the beginning only: "nura00042" matches and
    // "xnura" does not.
    if (name.rfind("nura", 0) == 0) names.push_back(name);
  }
  return names;
}

}  // namespace kiranowa
