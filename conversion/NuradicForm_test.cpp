/*
 * Drives the conversion form directly, with the build's MeCab, a fake launcher or none at all, and
 * checks its layout, file names, process start, log and script. Tests set the text box and call
 * startReading or click OK, then read `result`, which is compared as Shift-JIS bytes. The fixture
 * gives each test its own folders, log and unset work directory.
 */
#include "conversion/NuradicForm.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/pmklog.h"
#include "conversion/conversionFixture.h"
#include "conversion/nuradic.h"
#include "platform/files.h"
#include "platform/toolkit/dialogs.h"

namespace kiranowa {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::MatchesRegex;

class NuradicFormTest : public ConversionFormFixture {};

TEST_F(NuradicFormTest, IsLaidOutAsASmallInputDialog) {
  EXPECT_EQ("KIRANOWA", form.caption());
  EXPECT_EQ(288, form.clientWidth());
  EXPECT_EQ(164, form.clientHeight());
  EXPECT_EQ(80, form.dockPadding().top);
  EXPECT_EQ("文章を入力してください", form.labelPrompt.text());
  EXPECT_EQ(std::vector<int>({4, 16, 288, 12}),
            std::vector<int>({form.labelPrompt.left(), form.labelPrompt.top(),
                              form.labelPrompt.width(), form.labelPrompt.height()}));
  EXPECT_EQ(platform::toolkit::Dock::Fill, form.textInput.dock());
  EXPECT_EQ(std::vector<int>({0, 44, 288, 28}),
            std::vector<int>({form.panelButtons.left(), form.panelButtons.top(),
                              form.panelButtons.width(), form.panelButtons.height()}));
  EXPECT_EQ("OK", form.buttonOk.text());
  EXPECT_EQ(std::vector<int>({62, 4, 80, 20}),
            std::vector<int>({form.buttonOk.left(), form.buttonOk.top(), form.buttonOk.width(),
                              form.buttonOk.height()}));
  EXPECT_EQ("キャンセル", form.buttonCancel.text());
  EXPECT_EQ(146, form.buttonCancel.left());
  // Building the form must not show it, since a conversion uses it only as a holder of state.
  EXPECT_FALSE(form.visible());
}

TEST_F(NuradicFormTest, MecabFilesLieInTheWorkDirectory) {
  // The fixture sets no work directory, so the bare names come first.
  EXPECT_EQ("temp1.txt", form.mecabInputFile());
  EXPECT_EQ("temp2.txt", form.mecabOutputFile());
  form.workDirectory("nura00042");
  EXPECT_EQ("nura00042", form.workDirectory());
  EXPECT_EQ("nura00042/temp1.txt", form.mecabInputFile());
  EXPECT_EQ("nura00042/temp2.txt", form.mecabOutputFile());
}

// The fake launcher records the arguments it was started with, so the test sees exactly what
// reached the process after any quoting.
TEST_F(NuradicFormTest, RunMecabPassesTheArgumentsWithoutAShell) {
  // A program folder whose name a shell would act on.
  const std::string folder = program.file("a b 'c' \"d\" $(touch pwned); `touch pwned` &");
  std::filesystem::create_directories(folder + "/mecab/bin");
  const std::string launcher = folder + "/mecab/bin/mecab";
  // The shell's printf repeats its format for each argument, so every one is written with a NUL
  // after it. An argument cannot contain a NUL, which makes the list unambiguous even with spaces
  // and quotes in it.
  platform::writeFile(launcher, "#!/bin/sh\nprintf '%s\\0' \"$0\" \"$@\" > \"$PWD/args\"\n");
  ::chmod(launcher.c_str(), 0755);
  // mecabPath reads `exeDir` at the time of the call, so this has to come before runMecab.
  exeDir = folder;
  form.workDirectory("nura00001");

  form.runMecab();

  std::string args = platform::readFile(current.file("args"));
  std::vector<std::string> argv;
  // Each argument ends with its NUL, so the loop stops after the last one with nothing left over:
  // "a\0b\0" gives "a" and "b".
  for (size_t begin = 0, end; (end = args.find('\0', begin)) != std::string::npos; begin = end + 1)
    argv.push_back(args.substr(begin, end - begin));
  EXPECT_THAT(argv,
              ElementsAre(launcher, R"(--node-format=%f[0],%f[1]\t%f[6]\t%f[8]\t%f[5]-\t%f[7]\t\t)",
                          R"(--eos-format=\n\t\t)",
                          R"(--unk-format=UNKNOWN\t%m\t%m\t-UNKNOWN\tUNKNOWN\t\t)",
                          "nura00001/temp1.txt", "-o", "nura00001/temp2.txt"));
  // A shell would have run the `touch` in the folder's name; both folders are checked for the file
  // it would leave.
  EXPECT_FALSE(platform::exists(current.file("pwned")));
  EXPECT_FALSE(platform::exists(program.file("pwned")));
}

TEST_F(NuradicFormTest, RunMecabLogsAFailedStartAndGoesOn) {
  // The body never runs. It only puts a launcher in place, so that the first failure comes from
  // its missing execute permission and the second from its absence.
  useFakeMecab("exit 0");
  ::chmod(program.file("mecab/bin/mecab").c_str(), 0644);  // not executable, even for root
  EXPECT_NO_THROW(form.runMecab());
  removeMecab();
  EXPECT_NO_THROW(form.runMecab());
  std::string logged = savedLog();
  EXPECT_THAT(logged, MatchesRegex("Cannot start program '.*/mecab/bin/mecab'.*\r\n"
                                   "Cannot start program '.*/mecab/bin/mecab'.*"));
}

TEST_F(NuradicFormTest, MissingMecabIsWarnedOnceBeforeAnyLine) {
  removeMecab();
  std::vector<platform::toolkit::BoxRequest> boxes;
  // The input file is written only once a line is analysed, so a false here proves that the box
  // came before the first MeCab run.
  std::vector<bool> inputFileExisted;  // at the time of each box
  auto previous = platform::toolkit::setResponder(
      [&](const platform::toolkit::BoxRequest& request) -> std::optional<std::string> {
        boxes.push_back(request);
        inputFileExisted.push_back(platform::exists(form.mecabInputFile()));
        return "OK";
      });
  // Three lines would give three boxes if the check were made per line.
  form.textInput.setText("猫\n犬\n鳥");
  form.startReading();
  // The lambda holds references to this test's locals, so the fixture's responder goes back before
  // the assertions, one of which can leave the test early.
  platform::toolkit::setResponder(previous);

  ASSERT_EQ(1u, boxes.size());
  EXPECT_EQ("Message", boxes[0].caption);
  // startReading hands the message to the log as ANSI, and the box request carries it as UTF-8
  // again.
  EXPECT_EQ("MeCab が見つかりません。\n続行しますが、漢字は読み取れません。", boxes[0].text);
  EXPECT_EQ(platform::toolkit::Buttons::Ok, boxes[0].buttons);
  EXPECT_EQ(platform::toolkit::Icon::Warning, boxes[0].icon);
  EXPECT_THAT(inputFileExisted, ElementsAre(false));
  // The conversion went on: each line stands as its own text.
  EXPECT_EQ(sjis("#猫\n#犬\n#鳥\n"), form.result);
}

TEST_F(NuradicFormTest, StartReadingWithMecabShowsNoBox) {
  form.textInput.setText("猫が好き");
  form.startReading();
  EXPECT_TRUE(responder.requests().empty());
  // Default types: the noun "1" after the failed online access, the particle "0".
  EXPECT_EQ(sjis("#  1ねこ0が  1すき\n"), form.result);
  EXPECT_FALSE(form.visible());
}

TEST_F(NuradicFormTest, TranscribeJoinsThePiecesAndLogsTheBaseForms) {
  // The pieces are "#", the joiner " " with the pronunciation "p", and "\n", which join to "#
  // p\n". Only the middle record has a base form, so the log shows empty brackets around it.
  WordList words{std::make_shared<JishoWord>("#"), std::make_shared<JishoWord>(),
                 std::make_shared<JishoWord>("\n")};
  words[1]->baseForm = "base";
  words[1]->joiner = " ";
  words[1]->pronunciation = "p";
  EXPECT_EQ("# p\n", form.transcribe(words));
  // The extra line shows that the list of base forms is a finished log line which later text does
  // not run on from.
  log.writeLine("next");
  EXPECT_EQ("Transcripting to nura script:\r\nlength 3\r\n[][base][]\r\nnext", savedLog());
}

TEST_F(NuradicFormTest, OkButtonConvertsAndCancelCloses) {
  // A line beginning with "@" comes back as it is, with a line feed added and no "#" in front.
  form.textInput.setText("@x");
  form.buttonOk.performClick();
  EXPECT_EQ("@x\n", form.result);
  // The form is hidden until now, so without this call the last check would hold even if Cancel
  // did nothing.
  form.show();
  form.buttonCancel.performClick();
  EXPECT_FALSE(form.visible());
}

}  // namespace
}  // namespace kiranowa
