/*
 * Builds the main window in code, restores it from the settings file and carries out its four
 * buttons. Text leaves the text box as UTF-8 and passes through utf8ToAnsi into textToScript; the
 * ANSI script that results goes either to the target file or, turned back to UTF-8, into the text
 * box. An empty script stands for a cancelled conversion, and the OK and expand handlers then
 * leave text and files as they were. Settings are read once, in the constructor, and written by OK
 * and Cancel just before the window closes.
 */
#include "app/MainForm.h"

#include <string>
#include <string_view>

#include "app/pmkload.h"
#include "app/settings.h"
#include "app/utf8ToAnsi.h"
#include "conversion/nuradic.h"
#include "platform/ansi.h"
#include "platform/files.h"

namespace kiranowa {

namespace {

using platform::toolkit::Control;
using platform::toolkit::EventArgs;

// The script as window text: its bytes before the first NUL, from ANSI to UTF-8.
std::string scriptToText(std::string_view script) {
  // Without a NUL, find returns npos and substr takes the whole script.
  return platform::ansiToUtf8(script.substr(0, script.find('\0')));
}

}  // namespace

// The controls need their initial state first, because loadSettings sets size, check box and text
// over it. Both calls are virtual but, made from a constructor, run MainForm's own versions even
// if a derived class overrides them.
MainForm::MainForm() {
  initializeControls();
  loadSettings();
}

void MainForm::initializeControls() {
  using platform::toolkit::Alignment;
  using platform::toolkit::Dock;
  using platform::toolkit::Padding;

  setSizable(true);
  Padding padding;
  padding.top = 76;
  // Keeps the filling text box below the prompt, which ends at 16 + 12 = 28, and the button panel,
  // which ends at 44 + 28 = 72.
  setDockPadding(padding);
  setClientSize(288, 156);
  setCaption("KIRANOWA");

  labelPrompt.setText("挿入する文章を入力してください．");
  labelPrompt.setLocation(4, 16);
  labelPrompt.setSize(288, 12);
  labelPrompt.setTextAlign(Alignment::MiddleCenter);
  addControl(labelPrompt);

  textInput.setDock(Dock::Fill);
  addControl(textInput);

  panelButtons.setLocation(0, 44);
  panelButtons.setSize(288, 28);
  panelButtons.setDockPadding(Padding{});
  addControl(panelButtons);

  buttonOk.setText("OK");
  buttonOk.setLocation(62, 4);
  buttonOk.setSize(80, 20);
  buttonOk.setOnClick([this](Control& sender, const EventArgs& args) { onOk(sender, args); });
  panelButtons.addControl(buttonOk);
  setAcceptButton(buttonOk);

  buttonCancel.setText("キャンセル");
  buttonCancel.setLocation(146, 4);
  buttonCancel.setSize(80, 20);
  buttonCancel.setOnClick(
      [this](Control& sender, const EventArgs& args) { onCancel(sender, args); });
  panelButtons.addControl(buttonCancel);
  setCancelButton(buttonCancel);

  // At x = 300 the panel lies to the right of the initial 288-pixel client area, as does checkKeep
  // at 560; widening the window brings them into view.
  panelTools.setLocation(300, 4);
  panelTools.setSize(128, 76);
  addControl(panelTools);

  buttonInsertFile.setText("ファイルから挿入(&O)...");
  buttonInsertFile.setLocation(4, 4);
  buttonInsertFile.setSize(120, 20);
  buttonInsertFile.setOnClick(
      [this](Control& sender, const EventArgs& args) { onInsertFile(sender, args); });
  panelTools.addControl(buttonInsertFile);

  checkKeep.setText("次回まで保持");
  checkKeep.setLocation(560, 8);
  checkKeep.setSize(120, 20);
  checkKeep.setChecked(false);
  addControl(checkKeep);

  buttonExpand.setText("漢字表記を展開(&X)");
  buttonExpand.setLocation(4, 32);
  buttonExpand.setSize(120, 20);
  buttonExpand.setOnClick(
      [this](Control& sender, const EventArgs& args) { onExpand(sender, args); });
  panelTools.addControl(buttonExpand);
}

void MainForm::loadSettings() {
  SettingsContent settings = parseSettings(platform::readFile(settingsFileName));
  auto keep = settings.entries.find("keep");
  // Tested before the sizes, so that a bad width or height cannot fail the start-up when keep is
  // not exactly "1".
  if (keep == settings.entries.end() || keep->second != "1") return;
  if (auto width = settings.entries.find("width"); width != settings.entries.end())
    setWidth(settingsNumber("width", width->second));
  if (auto height = settings.entries.find("height"); height != settings.entries.end())
    setHeight(settingsNumber("height", height->second));
  checkKeep.setChecked(true);
  textInput.setText(settings.text);
}

// Size and text are written even with the box unchecked; the stored keep flag makes loadSettings
// pass over them.
void MainForm::saveSettings() {
  platform::replaceFile(settingsFileName,
                        formatSettings(height(), width(), checkKeep.checked(), textInput.text()));
}

void MainForm::onOk(Control&, const EventArgs&) {
  std::string script = textToScript(utf8ToAnsi(textInput.text()));
  // Only a conversion whose progress window was closed by hand gives the
  // empty script; writing it would wipe the target file, so nothing happens.
  if (script.empty()) return;
  // An exception here skips the save and the close. If only the save fails, the target already
  // holds the new script.
  pmkload::writeTarget(script);
  saveSettings();
  close();
}

void MainForm::onCancel(Control&, const EventArgs&) {
  saveSettings();
  close();
}

void MainForm::onInsertFile(Control&, const EventArgs&) {
  std::string text = pmkload::readTextFile();
  // Empty after a cancelled dialog, an empty file or a failed read; the text box then keeps its
  // text.
  if (!text.empty()) textInput.setText(text);
}

void MainForm::onExpand(Control&, const EventArgs&) {
  std::string selection = textInput.selectedText();
  if (!selection.empty()) {
    std::string script = textToScript(utf8ToAnsi(selection));
    if (!script.empty()) textInput.setSelectedText(scriptToText(script));
  } else {
    std::string script = textToScript(utf8ToAnsi(textInput.text()));
    if (script.empty()) return;
    // Replaced as a selection is, so that Ctrl+Z brings the text back.
    textInput.selectAll();
    textInput.setSelectedText(scriptToText(script));
  }
}

}  // namespace kiranowa
