/*
 * Turns the text of an input box into a script held in `result`. One startReading call does the
 * whole job: the text becomes word records in `words`, a DictionaryReader works on them behind a
 * dialog, and its callback builds the script from the same `words`. The temp file names follow the
 * work directory, so that has to be set before the conversion starts.
 */
#include "conversion/NuradicForm.h"

#include "app/utf8ToAnsi.h"
#include "conversion/nuradic.h"
#include "dictionary/DictionaryReader.h"
#include "platform/files.h"

namespace kiranowa {

std::string mecabPath() { return exeDir + "/mecab/bin/mecab"; }

NuradicForm::NuradicForm() {
  setSizable(true);
  // The top 80 pixels stay free of the filling text box: the prompt ends at 28 and the button
  // panel at 44 + 28 = 72.
  setDockPadding({0, 80, 0, 0});
  setClientSize(288, 164);
  setCaption("KIRANOWA");

  labelPrompt.setText("文章を入力してください");
  labelPrompt.setLocation(4, 16);
  labelPrompt.setSize(288, 12);
  labelPrompt.setTextAlign(platform::toolkit::Alignment::MiddleCenter);
  addControl(labelPrompt);

  textInput.setDock(platform::toolkit::Dock::Fill);
  addControl(textInput);

  panelButtons.setLocation(0, 44);
  panelButtons.setSize(288, 28);
  panelButtons.setDockPadding({0, 0, 0, 0});
  addControl(panelButtons);

  buttonOk.setText("OK");
  // The two buttons sit centred: 62 + 80 + a gap of 4 + 80 = 226, which leaves 62 of the 288 on
  // the right.
  buttonOk.setLocation(62, 4);
  buttonOk.setSize(80, 20);
  buttonOk.setOnClick([this](auto&, auto&) { startReading(); });
  panelButtons.addControl(buttonOk);
  setAcceptButton(buttonOk);

  buttonCancel.setText("キャンセル");
  buttonCancel.setLocation(146, 4);
  buttonCancel.setSize(80, 20);
  buttonCancel.setOnClick([this](auto&, auto&) { close(); });
  panelButtons.addControl(buttonCancel);
  setCancelButton(buttonCancel);
}

std::string NuradicForm::workDirectory() const { return workDirectory_; }

void NuradicForm::workDirectory(const std::string& name) { workDirectory_ = name; }

std::string NuradicForm::mecabInputFile() const {
  // Without the empty case the name would become "/temp1.txt", a file in the root folder.
  return workDirectory_.empty() ? "temp1.txt" : workDirectory_ + "/temp1.txt";
}

std::string NuradicForm::mecabOutputFile() const {
  return workDirectory_.empty() ? "temp2.txt" : workDirectory_ + "/temp2.txt";
}

void NuradicForm::onReadingDone() {
  if (log != nullptr) log->writeLine("Reading done.");
  // This runs from the reader's callback, so `result` is filled by the time startReading returns.
  result = transcribe(words);
  close();
}

void NuradicForm::startReading() {
  if (!platform::exists(mecabPath()) && log != nullptr) {
    log->showMessage(utf8ToAnsi("MeCab が見つかりません。\n続行しますが、漢字は読み取れません。"));
  }
  words = processLines(utf8ToAnsi(textInput.text()));
  // The progress window gives every record its accent type and reports back
  // through onReadingDone; closed by hand, it never does, and `result` stays
  // empty.
  DictionaryReader reader(words);
  reader.log = log;
  reader.onDone = [this] { onReadingDone(); };
  reader.startReading();
  reader.showDialog();
  if (log != nullptr) log->writeLine("Reading started." + timeOfDayStamp());
}

PartOfSpeechLists NuradicForm::partOfSpeechLists() const {
  // The order matters: all seven lists have the same type, so a swapped pair would still compile
  // and mix up the joining rules.
  return {attachPos, attachPosDetail, nounPos, suruBase, sahenDetail, adverbialDetail, prefixPos};
}

}  // namespace kiranowa
