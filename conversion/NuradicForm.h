#ifndef CONVERSION_NURADICFORM_H_
#define CONVERSION_NURADICFORM_H_

#include <string>
#include <vector>

#include "app/pmklog.h"
#include "conversion/JishoWord.h"
#include "conversion/partsOfSpeech.h"
#include "conversion/recordParser.h"
#include "platform/toolkit/controls.h"
#include "platform/toolkit/form.h"

namespace kiranowa {

// Carries one conversion: holds the text, the log, the work directory and the
// word records, runs MeCab on every analysed line and assembles the script.
// Laid out as a small input dialog but never shown. GUI thread only, except
// runMecab, which runs on a worker while the GUI thread waits.
class NuradicForm : public platform::toolkit::Form {
 public:
  NuradicForm();

  virtual std::string workDirectory() const;
  virtual void workDirectory(const std::string& name);
  // "temp1.txt" and "temp2.txt" in the work directory (or in the current
  // directory when no work directory is set).
  virtual std::string mecabInputFile() const;
  virtual std::string mecabOutputFile() const;
  // Logs "Reading done.", sets `result` to the script of `words` and closes
  // the form.
  virtual void onReadingDone();
  // Converts the text of `textInput`: warns when MeCab is missing, builds
  // `words` and shows the progress window that resolves their accent types;
  // `result` then holds the script, or stays empty when that window was
  // closed by hand. Needs `log`, the work directory and the four dictionary
  // files in the current directory.
  virtual void startReading();
  // The word records of an ANSI text: pass-through lines, one MeCab run per
  // analysed line, the record stream cut into records and parsed. A file
  // failure is logged and passed on.
  virtual WordList processLines(const std::string& text);
  // The records' script pieces joined with nothing between them.
  virtual std::string transcribe(const WordList& words);

  // Runs MeCab once over the input file into the output file and waits for
  // it. A failure to start it is logged and swallowed.
  void runMecab();

  std::string result;
  Log* log = nullptr;  // the conversion's log; may be absent
  platform::toolkit::Label labelPrompt;
  platform::toolkit::RichTextBox textInput;  // the text to convert, UTF-8
  platform::toolkit::Panel panelButtons;
  platform::toolkit::Button buttonOk;
  platform::toolkit::Button buttonCancel;
  WordList words;

  // The part-of-speech lists of the joining rules (Shift-JIS).
  const std::vector<std::string> attachPos = partsOfSpeech::attachPos;
  const std::vector<std::string> attachPosDetail = partsOfSpeech::attachPosDetail;
  const std::vector<std::string> nounPos = partsOfSpeech::nounPos;
  const std::vector<std::string> suruBase = partsOfSpeech::suruBase;
  const std::vector<std::string> sahenDetail = partsOfSpeech::sahenDetail;
  const std::vector<std::string> adverbialDetail = partsOfSpeech::adverbialDetail;
  const std::vector<std::string> prefixPos = partsOfSpeech::prefixPos;

  // The seven lists as the record parser takes them.
  PartOfSpeechLists partOfSpeechLists() const;

 private:
  std::string workDirectory_;  // relative to the current directory
};

// The path of the MeCab launcher below the program folder `exeDir`.
std::string mecabPath();

}  // namespace kiranowa

#endif  // CONVERSION_NURADICFORM_H_
