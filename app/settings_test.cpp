#include "app/settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/MainForm.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "testing/ordinary_user.h"
#include "testing/scoped_responder.h"
#include "testing/temp_folder.h"

namespace kiranowa {
namespace {

using namespace std::string_literals;
using Entries = std::map<std::string, std::string>;

struct ParseCase {
  const char* name;
  std::string bytes;
  Entries entries;
  std::string text;
};

TEST(ParseSettingsTest, ReadsKeyLinesAndTextLeniently) {
  const ParseCase cases[] = {
      {"empty file", "", {}, ""},
      {"as written",
       "height\t156\r\nwidth\t288\r\nkeep\t1\r\n\vab\ncd",
       {{"height", "156"}, {"width", "288"}, {"keep", "1"}, {"", ""}},
       "ab\ncd"},
      {"keys in any order, others kept",
       "keep\t1\r\ncolour\tred\r\nwidth\t9",
       {{"keep", "1"}, {"colour", "red"}, {"width", "9"}},
       ""},
      {"a later line replaces the value", "keep\t0\r\nkeep\t1", {{"keep", "1"}}, ""},
      {"fields after the second are ignored", "width\t1\t2\t3", {{"width", "1"}}, ""},
      {"a line without TAB has an empty value", "keep", {{"keep", ""}}, ""},
      {"empty lines give the empty key", "\r\n\r\nkeep\t1", {{"", ""}, {"keep", "1"}}, ""},
      {"no VT: no text",
       "keep\t1\r\ntext without separator",
       {{"keep", "1"}, {"text without separator", ""}},
       ""},
      {"VT first: no key lines", "\vkeep\t1", {}, "keep\t1"},
      {"VT in the text cuts it", "keep\t1\vbefore\vafter\v", {{"keep", "1"}}, "before"},
      {"file ending in VT", "keep\t1\v", {{"keep", "1"}}, ""},
      {"lone line feeds join the lines into the first value",
       "height\t100\nwidth\t200\nkeep\t1\n\vtext",
       {{"height", "100\nwidth"}},
       "text"},
      {"a lone CR stays in the value", "keep\t1\r\rwidth\t2", {{"keep", "1\r\rwidth"}}, ""},
      {"NUL bytes are ordinary bytes",
       "keep\t1\0x\r\n\va\0b"s,
       {{"keep", "1\0x"s}, {"", ""}},
       "a\0b"s},
  };
  for (const ParseCase& c : cases) {
    SettingsContent content = parseSettings(c.bytes);
    EXPECT_EQ(c.entries, content.entries) << c.name;
    EXPECT_EQ(c.text, content.text) << c.name;
  }
}

TEST(FormatSettingsTest, WritesHeightWidthKeepVtAndText) {
  EXPECT_EQ("height\t156\r\nwidth\t288\r\nkeep\t1\r\n\va\nb\tc\vd"s,
            formatSettings(156, 288, true, "a\nb\tc\vd"));
  EXPECT_EQ("height\t-5\r\nwidth\t0\r\nkeep\t0\r\n\v"s, formatSettings(-5, 0, false, ""));
}

TEST(FormatSettingsTest, ReadsBackWhatItWrites) {
  SettingsContent content = parseSettings(formatSettings(300, -2147483647 - 1, true, "x\ny"));
  EXPECT_EQ((Entries{{"height", "300"}, {"width", "-2147483648"}, {"keep", "1"}, {"", ""}}),
            content.entries);
  EXPECT_EQ("x\ny", content.text);
}

TEST(SettingsNumberTest, AcceptsWholeFiniteNumbersTruncatedTowardZero) {
  const std::pair<std::string, int> cases[] = {
      {"300", 300},
      {"300.9", 300},
      {"-300.9", -300},
      {"-5", -5},
      {"+7", 7},
      {"1e3", 1000},
      {"-0", 0},
      {".5", 0},
      {"0x10", 16},
      {"007", 7},
      {"2147483520", 2147483520},
      {"-2147483648", -2147483647 - 1},
  };
  for (const auto& [value, want] : cases) EXPECT_EQ(want, settingsNumber("width", value)) << value;
}

TEST(SettingsNumberTest, RejectsEverythingElseAsFatal) {
  const std::string cases[] = {
      "",     " 300",  "\t300", "300 ", "300\r", "300x",      "1,5",
      "1e40", "-1e40", "1e-50", "nan",  "inf",   "-infinity", "2147483647",
      "3e9",  "-3e9",  "abc",   "--1",  "1e",    "3\0"s,      std::string(1000, '9'),
  };
  for (const std::string& value : cases) {
    try {
      int got = settingsNumber("height", value);
      ADD_FAILURE() << "accepted \"" << value << "\" as " << got;
    } catch (const platform::FatalError& failure) {
      EXPECT_NE(std::string::npos, failure.message().find("height")) << value;
    }
  }
}

// Cancel writes the settings file where the user may write it but make no
// file beside it (a file of mode 666 in a folder of root's of mode 755).
TEST(SettingsFileTest, CancelWritesAFileItMayWriteInAFolderItMayNot) {
  testing_support::TempFolder folder{/*enter=*/true};
  platform::writeFile(settingsFileName, "keep\t0\r\n\vold text, longer than the new");
  ASSERT_EQ(0, chmod(settingsFileName, 0666));
  ASSERT_EQ(0, chmod(folder.path().c_str(), 0555));
  testing_support::ScopedResponder responder;  // an error box fails the test
  MainForm form;
  form.show();
  form.textInput.setText("new");
  testing_support::runAsOrdinaryUser([&] { form.buttonCancel.performClick(); });
  EXPECT_FALSE(form.visible());
  EXPECT_EQ(formatSettings(form.height(), form.width(), false, "new"),
            platform::readFile(settingsFileName));
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
    names.push_back(entry.path().filename().string());
  EXPECT_EQ(std::vector<std::string>{settingsFileName}, names);
}

}  // namespace
}  // namespace kiranowa
