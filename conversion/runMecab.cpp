// NuradicForm::runMecab: one MeCab run over the work directory's input file.

#include <string>
#include <vector>

#include "conversion/NuradicForm.h"
#include "platform/errors.h"
#include "platform/process.h"

namespace kiranowa {

namespace {

// The output formats. Every "\t" and "\n" here is a backslash and a letter,
// which MeCab itself turns into TAB and LF: a morpheme gives part of speech
// "," detail, base form, pronunciation, conjugation form "-" and reading; an
// unknown word "UNKNOWN", its surface twice, "-UNKNOWN" and "UNKNOWN"; the end
// of a sentence a line feed. Each record is followed by two TABs. The surface
// is %m, without the white space before the word that %M keeps: a TAB there
// would end the record too early, and a blank would stand in the word.
constexpr char kNodeFormat[] = R"(--node-format=%f[0],%f[1]\t%f[6]\t%f[8]\t%f[5]-\t%f[7]\t\t)";
constexpr char kEosFormat[] = R"(--eos-format=\n\t\t)";
constexpr char kUnknownFormat[] = R"(--unk-format=UNKNOWN\t%m\t%m\t-UNKNOWN\tUNKNOWN\t\t)";

}  // namespace

void NuradicForm::runMecab() {
  try {
    // Started directly with its arguments, no shell in between, so no
    // character of the folder's name can change the command.
    const std::vector<std::string> argv{mecabPath(),      kNodeFormat,      kEosFormat,
                                        kUnknownFormat,   mecabInputFile(), "-o",
                                        mecabOutputFile()};
    platform::runAndWait(argv);  // the exit status shows only in the output file
  } catch (const platform::Exception& failure) {
    if (log != nullptr) log->writeLineAnsi(failure.what());
  }
}

}  // namespace kiranowa
