/*
 * Drives the real main window through its buttons and keys, then checks the controls, the settings
 * file, the target file and the main log. The fixture prepares folders, files and module state
 * before a test builds its form, because the form reads the settings in its constructor.
 * ScopedResponder answers the dialogs a click raises, and ProgressWindowCloser cancels a
 * conversion midway. Tests that expect nothing to be written compare the files with the contents
 * the fixture put there.
 */
#include "app/MainForm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/pmkload.h"
#include "app/settings.h"
#include "conversion/NuradicForm.h"
#include "dictionary/DictionaryReader.h"
#include "dictionary/onlineDictionaryHost.h"
#include "platform/ansi.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/toolkit/application.h"
#include "platform/toolkit/caption_testing.h"
#include "platform/toolkit/default_font.h"
#include "platform/toolkit/keyboard_testing.h"
#include "platform/toolkit/timer.h"
#include "testing/file_size_limit.h"
#include "testing/scoped_responder.h"
#include "testing/temp_folder.h"

namespace kiranowa {
namespace {

using namespace std::string_literals;
using platform::toolkit::BoxRequest;
using platform::toolkit::Control;
using platform::toolkit::EventArgs;
using platform::toolkit::Key;
using platform::toolkit::Timer;
using testing_support::ScopedResponder;

// The settings a test starts with: keep "0", so nothing is restored.
const std::string kOldSettings = "height\t200\r\nwidth\t400\r\nkeep\t0\r\n\vold text";
// Put into the target file by the fixture, so that an unwanted write or a wiped file shows as a
// difference.
const std::string kOldTarget = "old target content";

// Position and size of a control. The position counts from the parent: a button in the panel at
// (0, 44) still reads (62, 4).
struct Geometry {
  int left, top, width, height;
  bool operator==(const Geometry&) const = default;
};

Geometry geometryOf(const Control& control) {
  return {control.left(), control.top(), control.width(), control.height()};
}

// Lets a failed EXPECT_EQ print a readable value such as "(4, 16) 288 x 12".
std::ostream& operator<<(std::ostream& out, const Geometry& g) {
  return out << "(" << g.left << ", " << g.top << ") " << g.width << " x " << g.height;
}

// Closes the conversion's progress window by hand as soon as it shows, as a
// user would, which cancels the conversion. Records for each window closed
// whether it still had records to do.
class ProgressWindowCloser {
 public:
  // Ticks come while performClick is still inside the conversion's modal window. The callback
  // captures this, so the closer must stay where it was built while the timer runs.
  ProgressWindowCloser() {
    timer_.setOnTick([this](Timer&, const EventArgs&) {
      // A null pointer or a window of another type casts to null; such a tick does nothing and the
      // next one looks again.
      auto* reader = dynamic_cast<DictionaryReader*>(platform::toolkit::Application::modalForm());
      if (reader == nullptr) return;
      closedBeforeTheLastRecord.push_back(reader->wordIndex < reader->words.size());
      reader->close();
    });
    timer_.setInterval(1);
    timer_.start();
  }

  // One entry for each window closed. A test that expects exactly {true} thus proves both that a
  // single window was closed and that the conversion was cut short.
  std::vector<bool> closedBeforeTheLastRecord;

 private:
  Timer timer_;
};

// A text whose conversion cannot end before the closer comes: its first word
// goes online, and the word after it waits 1500 ms.
const std::string kWords = "猫が好き\n犬が好き";

// A working folder as current directory with the four dictionary files and a
// settings file; a program folder of its own (with MeCab) for the logs; the
// main log and the target file of the module state. The online dictionary is
// a host that never resolves, so a word that goes online fails at once.
class MainFormTest : public testing::Test {
 protected:
  MainFormTest() {
    onlineDictionaryHost = "nonexistent.invalid";
    platform::createDirectory(programDir);
    std::filesystem::create_directory_symlink(KIRANOWA_MECAB_DIR, programDir + "/mecab");
    platform::setProgramPathForTesting(programDir + "/kiranowa");
    // Empty dictionaries are enough for a conversion to start; a missing one makes it fail, which
    // FailedConversionShowsTheErrorAndChangesNothing relies on.
    for (const char* name : {"system.dic", "user.dic", "cache.dat", "unknown.dic"})
      platform::writeFile(name, "");
    platform::writeFile(settingsFileName, kOldSettings);
    platform::writeFile(target, kOldTarget);
    pmkload::log = std::make_unique<Log>(programDir + "/pmkload.log");
    pmkload::targetFileName = target;
  }

  // The log, target name, program path and host are globals that outlive the test, so they are put
  // back for whatever runs next in this process. The body runs before the members are destroyed,
  // so the log is released while its folder still exists.
  ~MainFormTest() override {
    pmkload::log.reset();
    pmkload::targetFileName.clear();
    platform::setProgramPathForTesting("");
    onlineDictionaryHost = savedHost_;
  }

  std::string settings() { return platform::readFile(settingsFileName); }

  // The main log's lines after its header.
  std::vector<std::string> mainLogLines() {
    // Saved first, so that the file read next holds the lines logged so far.
    pmkload::log->save();
    std::string content = platform::readFile(programDir + "/pmkload.log");
    std::vector<std::string> lines;
    // start stays on the CR LF in front of a line, so the line itself begins at start + 2. With
    // "H\r\nA\r\nB" start is 1, the next CR LF is at 4 and the line is 4 - 1 - 2 = 1 byte, "A";
    // then start is 4 and "B" runs to the end. A header alone gives no lines, and a CR LF at the
    // very end would give an empty last one.
    for (size_t start = content.find("\r\n"); start != std::string::npos;) {
      size_t end = content.find("\r\n", start + 2);
      lines.push_back(content.substr(start + 2, end == std::string::npos ? end : end - start - 2));
      start = end;
    }
    return lines;
  }

  // Declared first, because the initialisers of programDir and target below take their paths from
  // it.
  testing_support::TempFolder work{true};
  std::string programDir = work.file("program");
  std::string target = work.file("target.txt");

 private:
  // Initialised before the constructor's body replaces the host name, so it holds the value to put
  // back.
  const std::string savedHost_ = onlineDictionaryHost;
};

TEST_F(MainFormTest, BuildsTheLayoutAtTheInitialSize) {
  MainForm form;
  form.show();
  EXPECT_EQ("KIRANOWA", form.caption());
  EXPECT_EQ(288, form.clientWidth());
  EXPECT_EQ(156, form.clientHeight());
  EXPECT_EQ(76, form.dockPadding().top);
  EXPECT_EQ(0, form.dockPadding().left + form.dockPadding().right + form.dockPadding().bottom);

  // The text box is the one entry whose geometry is not set directly: Dock::Fill gives it the
  // client area below the top padding, 156 - 76 = 80 high and 288 wide. The other entries repeat
  // the numbers in initializeControls, so both places change together.
  const struct {
    const char* name;
    const Control& control;
    Geometry geometry;
    std::string text;
  } cases[] = {
      {"labelPrompt", form.labelPrompt, {4, 16, 288, 12}, "挿入する文章を入力してください．"},
      {"textInput", form.textInput, {0, 76, 288, 80}, ""},
      {"panelButtons", form.panelButtons, {0, 44, 288, 28}, ""},
      {"buttonOk", form.buttonOk, {62, 4, 80, 20}, "OK"},
      {"buttonCancel", form.buttonCancel, {146, 4, 80, 20}, "キャンセル"},
      {"panelTools", form.panelTools, {300, 4, 128, 76}, ""},
      {"buttonInsertFile", form.buttonInsertFile, {4, 4, 120, 20}, "ファイルから挿入(&O)..."},
      {"checkKeep", form.checkKeep, {560, 8, 120, 20}, "次回まで保持"},
      {"buttonExpand", form.buttonExpand, {4, 32, 120, 20}, "漢字表記を展開(&X)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.geometry, geometryOf(c.control)) << c.name;
    EXPECT_EQ(c.text, c.control.text()) << c.name;
  }
  EXPECT_EQ(platform::toolkit::Dock::Fill, form.textInput.dock());
  EXPECT_FALSE(form.checkKeep.checked());
  form.close();
}

// The forms give their controls fixed sizes, so a longer caption or a larger default font could be
// cut off without any other test noticing. The windows are measured without being shown.
TEST_F(MainFormTest, EveryCaptionOfTheThreeWindowsFitsItsControl) {
  MainForm mainWindow;
  NuradicForm conversionForm;
  // An empty word list will do, since only the label is measured and no conversion runs.
  DictionaryReader progressWindow(WordList{});
  const struct {
    const char* name;
    const Control& control;
  } cases[] = {
      {"main window: labelPrompt", mainWindow.labelPrompt},
      {"main window: buttonOk", mainWindow.buttonOk},
      {"main window: buttonCancel", mainWindow.buttonCancel},
      {"main window: buttonInsertFile", mainWindow.buttonInsertFile},
      {"main window: buttonExpand", mainWindow.buttonExpand},
      {"main window: checkKeep", mainWindow.checkKeep},
      {"conversion form: labelPrompt", conversionForm.labelPrompt},
      {"conversion form: buttonOk", conversionForm.buttonOk},
      {"conversion form: buttonCancel", conversionForm.buttonCancel},
      {"progress window: labelStatus", progressWindow.labelStatus},
  };
  for (const auto& c : cases) {
    const platform::toolkit::CaptionMetrics caption = platform::toolkit::captionMetrics(c.control);
    // Prints the measured size and font with a failure, which tells how large the control has to
    // become.
    SCOPED_TRACE(std::string(c.name) + " \"" + c.control.text() + "\" needs " +
                 std::to_string(caption.neededWidth) + " x " +
                 std::to_string(caption.neededHeight) + " in " + caption.fontFamily + " " +
                 std::to_string(caption.fontPixelSize) + " px");
    // The sizes below mean something only in the font the forms are laid out for; a substitute
    // font would shift every measurement, so family and pixel size are checked first.
    EXPECT_EQ(platform::toolkit::kDefaultFontFamily, caption.fontFamily);
    EXPECT_EQ(platform::toolkit::kDefaultFontPixelSize, caption.fontPixelSize);
    // The style's size covers the text itself.
    EXPECT_LE(caption.textWidth, caption.neededWidth);
    EXPECT_LE(caption.textHeight, caption.neededHeight);
    // The needed size may equal the control's size but not exceed it.
    EXPECT_LE(caption.neededWidth, c.control.width());
    EXPECT_LE(caption.neededHeight, c.control.height());
  }
}

// The expected order is the one in which initializeControls adds the controls, with a panel's
// buttons taking the panel's place. The prompt label is added first but takes no focus.
TEST_F(MainFormTest, TabWalksTheControlsAndReturnInTheTextBreaksTheLine) {
  MainForm form;
  form.show();
  ASSERT_TRUE(platform::toolkit::activateForTyping(form));
  form.textInput.setText("一行目");
  // Starts and ends with the text box, so the sixth Tab checks that the walk wraps round to the
  // beginning.
  const struct {
    const char* name;
    const Control& control;
  } order[] = {
      {"textInput", form.textInput},       {"buttonOk", form.buttonOk},
      {"buttonCancel", form.buttonCancel}, {"buttonInsertFile", form.buttonInsertFile},
      {"buttonExpand", form.buttonExpand}, {"checkKeep", form.checkKeep},
      {"textInput", form.textInput},
  };
  platform::toolkit::focus(form.textInput);
  for (size_t i = 1; i < std::size(order); ++i) {
    platform::toolkit::pressKey(form, Key::Tab);
    EXPECT_TRUE(platform::toolkit::hasFocus(order[i].control)) << "Tab from " << order[i - 1].name;
  }
  // The same wrap backwards: from the first control to the last.
  platform::toolkit::pressKey(form, Key::ShiftTab);
  EXPECT_TRUE(platform::toolkit::hasFocus(form.checkKeep)) << "Shift+Tab from textInput";
  EXPECT_EQ("一行目", form.textInput.text()) << "no TAB went into the text";

  // Return in the text box is a line break there, not OK.
  platform::toolkit::focus(form.textInput);
  platform::toolkit::pressKey(form, Key::Return);
  // The caret stands in front of the text, so the break goes there. A window still visible and an
  // untouched target then show that the accept button did not fire.
  EXPECT_EQ("\n一行目", form.textInput.text());
  EXPECT_TRUE(form.visible());
  EXPECT_EQ(kOldTarget, platform::readFile(target));
  form.close();
}

TEST_F(MainFormTest, RestoredSizeMovesOnlyTheDockedTextBox) {
  platform::writeFile(settingsFileName, "height\t300\r\nwidth\t700\r\nkeep\t1\r\n\vsaved\ntext");
  MainForm form;
  form.show();
  EXPECT_EQ(700, form.width());
  EXPECT_EQ(300, form.height());
  EXPECT_TRUE(form.checkKeep.checked());
  EXPECT_EQ("saved\ntext", form.textInput.text());
  // 700 x 300 is the outer size, so the expected text box is worked out from the client size the
  // form reports.
  EXPECT_EQ((Geometry{0, 76, form.clientWidth(), form.clientHeight() - 76}),
            geometryOf(form.textInput));
  // The controls that are not docked keep their places; panelButtons stays 288 wide in a window of
  // 700.
  EXPECT_EQ((Geometry{4, 16, 288, 12}), geometryOf(form.labelPrompt));
  EXPECT_EQ((Geometry{0, 44, 288, 28}), geometryOf(form.panelButtons));
  EXPECT_EQ((Geometry{300, 4, 128, 76}), geometryOf(form.panelTools));
  EXPECT_EQ((Geometry{560, 8, 120, 20}), geometryOf(form.checkKeep));
  form.close();
}

// What a settings file restores; nullopt where the window keeps its own.
struct Restored {
  std::optional<int> width;
  std::optional<int> height;
  std::string text;
};

// Covers three outcomes. Without a keep of exactly "1" nothing is restored, and even a width of
// "x" does no harm. With it, a missing size leaves the initial one, and a size that is not a plain
// number in range is fatal.
TEST_F(MainFormTest, SettingsFilesRestoreTheWindowOrFailFatally) {
  // Lines of 80 bytes until 1 MiB is reached: 13108 lines, 1048640 bytes.
  std::string hugeText;
  while (hugeText.size() < (1 << 20)) hugeText += std::string(79, 'x') + "\n";
  // Some rows turn on one detail: 300.9 is cut to 300, -0 gives 0, a second VT ends the text, and
  // two bytes that are not UTF-8 become two U+FFFD. The input literal is split after \x82 because
  // the hex escape would otherwise take in the "b" as a further digit.
  const struct {
    const char* name;
    std::string bytes;
    std::optional<Restored> restored;  // nullopt: nothing is restored
    // Set where the constructor must throw; restored is then not looked at.
    bool fatal = false;
  } cases[] = {
      {"empty file", "", std::nullopt},
      {"keep 0 with a bad width", "width\tx\r\nkeep\t0", std::nullopt},
      {"keep with a blank before", "width\tx\r\nkeep\t 1", std::nullopt},
      {"keep with a blank after", "width\tx\r\nkeep\t1 ", std::nullopt},
      {"keep true", "keep\ttrue", std::nullopt},
      {"lone line feeds", "height\t300\nwidth\t700\nkeep\t1\n\vtext", std::nullopt},
      {"as written", "height\t300\r\nwidth\t700\r\nkeep\t1\r\n\vab\ncd",
       Restored{700, 300, "ab\ncd"}},
      {"no width line", "height\t300\r\nkeep\t1\r\n\vt", Restored{std::nullopt, 300, "t"}},
      {"fraction truncated", "keep\t1\r\nwidth\t300.9", Restored{300, std::nullopt, ""}},
      {"no VT", "keep\t1\r\nwidth\t500\r\nheight\t250", Restored{500, 250, ""}},
      {"VT inside the text", "keep\t1\r\n\vbefore\vafter",
       Restored{std::nullopt, std::nullopt, "before"}},
      {"minus zero", "keep\t1\r\nwidth\t-0\r\nheight\t-0", Restored{0, 0, ""}},
      {"negative", "keep\t1\r\nwidth\t-5", Restored{-5, std::nullopt, ""}},
      {"beyond any screen", "keep\t1\r\nwidth\t2000000000\r\nheight\t2e9",
       Restored{2000000000, 2000000000, ""}},
      {"huge text", "keep\t1\r\n\v" + hugeText, Restored{std::nullopt, std::nullopt, hugeText}},
      {"text that is not UTF-8",
       "keep\t1\r\n\va\xFF\x82"
       "b",
       Restored{std::nullopt, std::nullopt,
                "a\uFFFD\uFFFD"
                "b"}},
      {"blank before a number", "keep\t1\r\nwidth\t 300", std::nullopt, true},
      {"blank after a number", "keep\t1\r\nheight\t300 ", std::nullopt, true},
      {"1e40", "keep\t1\r\nwidth\t1e40", std::nullopt, true},
      {"nan", "keep\t1\r\nheight\tnan", std::nullopt, true},
      {"empty width", "keep\t1\r\nwidth", std::nullopt, true},
      {"huge number", "keep\t1\r\nwidth\t" + std::string(1 << 20, '9'), std::nullopt, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    platform::writeFile(settingsFileName, c.bytes);
    if (c.fatal) {
      EXPECT_THROW(MainForm(), platform::FatalError);
      continue;
    }
    MainForm form;
    const Restored nothing{std::nullopt, std::nullopt, ""};
    // value_or returns a copy, and binding it to a const reference keeps that copy alive to the
    // end of the loop body.
    const Restored& want = c.restored.value_or(nothing);
    EXPECT_EQ(c.restored.has_value(), form.checkKeep.checked());
    EXPECT_EQ(want.text, form.textInput.text());
    // The outer size as restored, or the initial client size.
    EXPECT_EQ(want.width.value_or(form.width()), form.width());
    // Where no height is expected the value is compared with itself and cannot fail; the client
    // size check after show() covers that case. The width is handled alike.
    EXPECT_EQ(want.height.value_or(form.height()), form.height());
    form.show();
    EXPECT_TRUE(want.width || form.clientWidth() == 288) << form.clientWidth();
    EXPECT_TRUE(want.height || form.clientHeight() == 156) << form.clientHeight();
    // A client area lower than 76 leaves the text box no height, so the expected value stops at 0
    // instead of turning negative, as with the restored height of 0.
    EXPECT_EQ(std::max(0, form.clientHeight() - 76), form.textInput.height());
    form.close();
  }
}

TEST_F(MainFormTest, AnyBytesInTheSettingsFileRestoreOrFailFatally) {
  // Bytes drawn mostly from the ones the format gives a meaning to.
  const std::string alphabet = "\t\r\n\v 01-.e+9xkeepwidthheightnan\xFF\x82";
  // A fixed seed gives the same 200 files on every run, so a failing round can be repeated.
  std::mt19937 random(20240601);
  for (int round = 0; round < 200; ++round) {
    // Odd rounds begin with a valid keep line, which lets the random bytes after it reach the
    // conversion of the sizes; chance alone would hardly ever spell that line.
    std::string bytes = round % 2 ? "keep\t1\r\n" : "";
    size_t length = random() % 64;
    for (size_t i = 0; i < length; ++i) bytes += alphabet[random() % alphabet.size()];
    platform::writeFile(settingsFileName, bytes);
    // A round may end in two ways, a window that shows and closes or a FatalError. Any other
    // exception leaves the test body and fails the test.
    try {
      MainForm form;
      form.show();
      form.close();
    } catch (const platform::FatalError&) {
      // A bad size while keep is "1": the start-up ends here.
    }
  }
}

TEST_F(MainFormTest, MissingSettingsFileFailsTheConstructor) {
  // The fixture has written a settings file, so it must go first. The constructor does not catch
  // what readFile then throws.
  std::filesystem::remove(settingsFileName);
  EXPECT_THROW(MainForm(), platform::Exception);
}

TEST_F(MainFormTest, WidthIsTakenBeforeHeight) {
  // Both values are bad, the height's line first: the width is converted first.
  platform::writeFile(settingsFileName, "height\tx\r\nwidth\ty\r\nkeep\t1");
  // Caught by hand and not with EXPECT_THROW, because the message has to be read: it must name the
  // width and not the height.
  try {
    MainForm form;
    ADD_FAILURE() << "no fatal error";
  } catch (const platform::FatalError& failure) {
    EXPECT_NE(std::string::npos, failure.message().find("width")) << failure.message();
    EXPECT_EQ(std::string::npos, failure.message().find("height")) << failure.message();
  }
}

TEST_F(MainFormTest, OkWritesTheScriptThenTheSettingsAndCloses) {
  const struct {
    const char* name;
    std::string text;
    std::string script;
  } cases[] = {
      // Lines beginning with "@" or "#" come through unchanged, in ANSI.
      {"passed-through lines", "@日本語\n#abc", "@\x93\xFA\x96\x7B\x8C\xEA\n#abc\n"},
      {"empty text", "", "#\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedResponder responder;
    MainForm form;
    form.show();
    // The first case saves its text with keep on, so the second form starts with that text
    // restored. Setting it is therefore needed even when the case's text is empty.
    form.textInput.setText(c.text);
    form.checkKeep.setChecked(true);
    form.buttonOk.performClick();
    // An empty text still gives the script "#\n", so the check for an empty script in onOk does
    // not hold it back and the target is written.
    EXPECT_EQ(c.script, platform::readFile(target));
    EXPECT_EQ(formatSettings(form.height(), form.width(), true, c.text), settings());
    EXPECT_FALSE(form.visible());
  }
  // The log lives in the fixture and spans both cases, hence two equal lines.
  EXPECT_EQ(std::vector<std::string>(2, "Successfully written."), mainLogLines());
}

TEST_F(MainFormTest, OkWithAScriptThatComesBackEmptyWritesNothingAndStaysOpen) {
  ScopedResponder responder;
  MainForm form;
  form.show();
  form.textInput.setText(kWords);
  form.checkKeep.setChecked(true);
  {
    // Lives only in this block, because its timer must be gone before the second click, whose
    // conversion has to run to its end.
    ProgressWindowCloser closer;
    form.buttonOk.performClick();
    EXPECT_EQ(std::vector<bool>{true}, closer.closedBeforeTheLastRecord);
  }
  // The click must leave all of this alone: target, settings, window and text.
  EXPECT_EQ(kOldTarget, platform::readFile(target));
  EXPECT_EQ(kOldSettings, settings());
  EXPECT_TRUE(form.visible());
  EXPECT_EQ(kWords, form.textInput.text());

  // The window is in use again: OK, left alone, converts and closes.
  form.buttonOk.performClick();
  // The target holds ANSI bytes while this literal is UTF-8, so it is converted before the
  // comparison. Each line of the input gives one script line.
  EXPECT_EQ(platform::utf8ToAnsiText("#  1ねこ0が  1すき\n#  1いぬ0が  1すき\n"),
            platform::readFile(target));
  EXPECT_EQ(formatSettings(form.height(), form.width(), true, kWords), settings());
  EXPECT_FALSE(form.visible());
  // Only the second OK wrote.
  EXPECT_EQ(std::vector<std::string>{"Successfully written."}, mainLogLines());
}

TEST_F(MainFormTest, FailedConversionShowsTheErrorAndChangesNothing) {
  // The conversion cannot start without its dictionary files.
  std::filesystem::remove("user.dic");
  const struct {
    const char* name;
    // A pointer to member, since the table is built before a form exists; form.*c.button then
    // picks the button of the case's own form.
    platform::toolkit::Button MainForm::*button;
  } cases[] = {
      {"OK", &MainForm::buttonOk},
      {"Expand", &MainForm::buttonExpand},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // An exception that leaves a click handler ends in the toolkit's error dialog. Answering
    // "Continue" lets performClick return, so that the window can be checked.
    ScopedResponder responder({"Continue"});
    MainForm form;
    form.show();
    form.textInput.setText(kWords);
    (form.*c.button).performClick();
    ASSERT_EQ(1u, responder.requests().size());
    EXPECT_EQ(BoxRequest::Kind::ErrorDialog, responder.requests()[0].kind);
    EXPECT_NE(std::string::npos, responder.requests()[0].text.find("user.dic"))
        << responder.requests()[0].text;
    EXPECT_EQ(kWords, form.textInput.text());
    EXPECT_TRUE(form.visible());
    form.close();
  }
  EXPECT_EQ(kOldTarget, platform::readFile(target));
  // The forms were closed with close(), which saves nothing, so the fixture's settings must still
  // be there.
  EXPECT_EQ(kOldSettings, settings());
  // The conversion fails before writeTarget is reached, and that is where the log lines of the
  // other OK tests come from.
  EXPECT_TRUE(mainLogLines().empty());
}

TEST_F(MainFormTest, OkWithAnUnwritableTargetShowsTheErrorAndStaysOpen) {
  // The parent folder does not exist, so the file cannot be created. The name is read at the time
  // of the write, which lets the test set it back while the form is still open.
  pmkload::targetFileName = work.file("missing-folder/target.txt");
  ScopedResponder responder({"Continue"});
  MainForm form;
  form.show();
  form.textInput.setText("#a");
  form.buttonOk.performClick();

  ASSERT_EQ(1u, responder.requests().size());
  const BoxRequest& box = responder.requests()[0];
  EXPECT_EQ(BoxRequest::Kind::ErrorDialog, box.kind);
  const std::string prefix = "Error while writing into target file. - ";
  // Only the prefix is compared in full. The rest is searched for the path, which leaves the
  // wording around it free.
  EXPECT_EQ(prefix, box.text.substr(0, prefix.size()));
  EXPECT_NE(std::string::npos, box.text.find(pmkload::targetFileName)) << box.text;
  EXPECT_TRUE(form.visible());
  EXPECT_EQ("#a", form.textInput.text());
  // The failed write leaves onOk before saveSettings, so the settings are untouched as well.
  EXPECT_EQ(kOldSettings, settings());
  EXPECT_FALSE(platform::exists(pmkload::targetFileName));

  // After Continue the window works again.
  pmkload::targetFileName = target;
  form.buttonOk.performClick();
  EXPECT_EQ("#a\n", platform::readFile(target));
  EXPECT_FALSE(form.visible());
  std::vector<std::string> lines = mainLogLines();
  ASSERT_EQ(2u, lines.size());
  // The log gets the same text as the dialog, behind an error mark, and the later success follows
  // it in order.
  EXPECT_EQ("** Error ** " + box.text, lines[0]);
  EXPECT_EQ("Successfully written.", lines[1]);
}

TEST_F(MainFormTest, OkWhoseSettingsCannotBeWrittenKeepsTheWindowOpen) {
  // Built while the settings file is still readable; with the folder in its place the constructor
  // itself would fail.
  MainForm form;
  form.show();
  form.textInput.setText("#a");
  // A folder in the settings file's place refuses the replacement.
  std::filesystem::remove(settingsFileName);
  platform::createDirectory(settingsFileName);
  ScopedResponder responder({"Continue"});
  form.buttonOk.performClick();
  ASSERT_EQ(1u, responder.requests().size());
  EXPECT_EQ(BoxRequest::Kind::ErrorDialog, responder.requests()[0].kind);
  // onOk writes the target before the settings, so the new script is in place although the save
  // failed and the window stays open.
  EXPECT_EQ("#a\n", platform::readFile(target));
  EXPECT_TRUE(form.visible());
  form.close();
}

TEST_F(MainFormTest, CancelWritesTheSettingsOnlyAndCloses) {
  MainForm form;
  form.show();
  form.textInput.setText("line 1\nline\t2");
  form.buttonCancel.performClick();
  // The text is saved although keep is off; the false flag only stops the next start from
  // restoring it.
  EXPECT_EQ(formatSettings(form.height(), form.width(), false, "line 1\nline\t2"), settings());
  EXPECT_EQ(kOldTarget, platform::readFile(target));
  EXPECT_FALSE(form.visible());
}

TEST_F(MainFormTest, CancelWhoseSettingsWriteFailsKeepsTheOldFile) {
  MainForm form;
  form.show();
  // 1000 bytes of text take the settings well past the 64-byte limit below, so the write must
  // fail.
  form.textInput.setText(std::string(1000, 'x'));
  ScopedResponder responder({"Continue"});
  {
    // Confined to this block, so that the limit covers the click and not the checks after it.
    testing_support::FileSizeLimit limit(64);
    form.buttonCancel.performClick();
  }
  ASSERT_EQ(1u, responder.requests().size());
  EXPECT_EQ(BoxRequest::Kind::ErrorDialog, responder.requests()[0].kind);
  // The old content must be complete, neither empty nor partly overwritten.
  EXPECT_EQ(kOldSettings, settings());
  EXPECT_TRUE(form.visible());
  form.close();
}

TEST_F(MainFormTest, ExpandPutsTheScriptInPlaceOfTheSelectionOrTheWholeText) {
  const struct {
    const char* name;
    // Counted in characters, not bytes: "#first\n" takes positions 0 to 6, so 7 and 3 select
    // "@日本", which is 7 bytes in UTF-8.
    int selectionStart, selectionLength;
    // The script ends its lines with a line feed. The selected "@日本" comes back as "@日本\n" and
    // meets the line feed already behind the selection, which makes the empty line; the whole text
    // just gains one line feed at its end.
    std::string after;
  } cases[] = {
      {"selection", 7, 3, "#first\n@日本\n\n#last"},
      {"no selection", 0, 0, "#first\n@日本\n#last\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedResponder responder;
    MainForm form;
    form.show();
    form.textInput.setText("#first\n@日本\n#last");
    form.textInput.select(c.selectionStart, c.selectionLength);
    form.buttonExpand.performClick();
    EXPECT_EQ(c.after, form.textInput.text());
    EXPECT_TRUE(form.visible());
    form.close();
  }
  EXPECT_EQ(kOldTarget, platform::readFile(target));
  EXPECT_EQ(kOldSettings, settings());
}

TEST_F(MainFormTest, OneCtrlZBringsBackTheWholeTextThatExpandReplaced) {
  ScopedResponder responder;
  MainForm form;
  form.show();
  ASSERT_TRUE(platform::toolkit::activateForTyping(form));
  form.textInput.setText("#first\n@日本\n#last");
  form.buttonExpand.performClick();
  // Asserted before the undo, since a click that changed nothing would otherwise pass the final
  // check.
  ASSERT_EQ("#first\n@日本\n#last\n", form.textInput.text());
  platform::toolkit::focus(form.textInput);
  // One press is enough because onExpand replaces the whole text as a single selection, which
  // makes one undo step.
  platform::toolkit::pressKey(form, Key::CtrlZ);
  EXPECT_EQ("#first\n@日本\n#last", form.textInput.text());
  form.close();
}

TEST_F(MainFormTest, ExpandWithAScriptThatComesBackEmptyKeepsTheText) {
  const struct {
    const char* name;
    // "猫が好き" and its line feed take five characters, so 5 and 4 select the second line, "犬が好き".
    int selectionStart, selectionLength;
    std::string selected;
  } cases[] = {
      {"selection", 5, 4, "犬が好き"},
      {"no selection", 0, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedResponder responder;
    MainForm form;
    form.show();
    form.textInput.setText(kWords);
    form.textInput.select(c.selectionStart, c.selectionLength);
    ASSERT_EQ(c.selected, form.textInput.selectedText());
    {
      ProgressWindowCloser closer;
      form.buttonExpand.performClick();
      EXPECT_EQ(std::vector<bool>{true}, closer.closedBeforeTheLastRecord);
    }
    EXPECT_EQ(kWords, form.textInput.text());
    // onExpand calls selectAll only after it has seen a script that is not empty, so a cancelled
    // conversion leaves the selection alone too, including none at all.
    EXPECT_EQ(c.selected, form.textInput.selectedText());
    EXPECT_TRUE(form.visible());
    form.close();
  }
  EXPECT_EQ(kOldTarget, platform::readFile(target));
  EXPECT_EQ(kOldSettings, settings());
}

TEST_F(MainFormTest, InsertFileReplacesTheTextWithTheFileDecoded) {
  // The s suffix keeps the bytes from the NUL on in the string; a plain literal would end there.
  // The text box must show the text up to the NUL, with CR LF as a single line feed.
  platform::writeFile("shift-jis.txt", "\x82\xA0\x82\xA2\r\nx\0ignored"s);  // あい
  platform::writeFile("empty.txt", "");
  const std::string missing = work.file("missing.txt");
  const struct {
    const char* name;
    std::optional<std::string> chosen;  // nullopt: the dialog is cancelled
    std::string after;
    bool errorBox = false;
  } cases[] = {
      {"Shift-JIS file", work.file("shift-jis.txt"), "あい\nx"},
      {"cancelled dialog", std::nullopt, "kept"},
      {"empty file", work.file("empty.txt"), "kept"},
      {"unreadable file", missing, "kept", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The first answer goes to the file dialog: a path to choose, or nullopt to cancel it.
    ScopedResponder responder({c.chosen});
    // An unreadable file raises a second box after the file dialog, and it needs an answer of its
    // own.
    if (c.errorBox) responder.expect("OK");
    MainForm form;
    form.textInput.setText("kept");
    form.buttonInsertFile.performClick();
    EXPECT_EQ(c.after, form.textInput.text());
    if (c.errorBox) {
      ASSERT_EQ(2u, responder.requests().size());
      const BoxRequest& box = responder.requests()[1];
      // A message box and not the toolkit's error dialog: the failure is reported while the file
      // is read and does not leave the click handler as an exception.
      EXPECT_EQ(BoxRequest::Kind::MessageBox, box.kind);
      EXPECT_EQ("Error", box.caption);
      EXPECT_EQ(platform::toolkit::Buttons::Ok, box.buttons);
      EXPECT_EQ(platform::toolkit::Icon::Warning, box.icon);
      EXPECT_NE(std::string::npos, box.text.find(missing)) << box.text;
    }
  }
}

TEST_F(MainFormTest, InsertFileTakesPathsLongerThan260Bytes) {
  std::string folder = work.path();
  // Three nested names of 100 letters add 3 x 101 = 303 bytes and "/text.txt" adds 9, so the path
  // passes 260 while each single name stays short. The folders are made one level at a time, since
  // each needs its parent.
  for (int i = 0; i < 3; ++i) {
    folder += "/" + std::string(100, 'a' + i);
    platform::createDirectory(folder);
  }
  std::string path = folder + "/text.txt";
  platform::writeFile(path, "long");
  ScopedResponder responder({path});
  MainForm form;
  form.buttonInsertFile.performClick();
  EXPECT_EQ("long", form.textInput.text());
}

// Text and check box are changed first, so that a save on closing would show as a difference from
// the old settings.
TEST_F(MainFormTest, TheCloseBoxWritesNothing) {
  MainForm form;
  form.show();
  form.textInput.setText("changed");
  form.checkKeep.setChecked(true);
  form.close();
  EXPECT_EQ(kOldSettings, settings());
  EXPECT_EQ(kOldTarget, platform::readFile(target));
}

}  // namespace
}  // namespace kiranowa
