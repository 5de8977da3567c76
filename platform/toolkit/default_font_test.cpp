#include "platform/toolkit/default_font.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <string>

#include "platform/toolkit/controls.h"
#include "platform/toolkit/qt_strings.h"

namespace platform::toolkit {
namespace {

// Every window of the system is drawn in this font, so it must really be
// there: in the test platform too (fontconfig finds it), not replaced by a
// look-alike that fontconfig picks when the family is missing.
TEST(DefaultFont, IsAJapaneseFontFoundByTheWindowSystem) {
  Label label;  // the application and its default font exist from here on
  const QString family = QString::fromLatin1(kDefaultFontFamily);
  ASSERT_TRUE(QFontDatabase::families().contains(family))
      << kDefaultFontFamily << " is not installed (package fonts-ipafont-gothic)";

  const QFontInfo found(label.widget()->font());
  EXPECT_EQ(kDefaultFontFamily, toUtf8(found.family()));
  EXPECT_TRUE(found.exactMatch());
  EXPECT_EQ(kDefaultFontPixelSize, found.pixelSize());
  EXPECT_EQ(QApplication::font(), label.widget()->font());

  // The font itself holds the windows' Japanese characters: none of them
  // comes from a fallback font.
  const QFontMetrics metrics(label.widget()->font());
  const std::string captions =
      "挿入する文章を入力してください．キャンセルファイルから挿入漢字表記を展開次回まで保持"
      "文章を入力してください辞書を参照しています...ローカル辞書未知語キャッシュ済み接続中"
      "(&O)[]0123456789";
  for (uint c : toQString(captions).toUcs4())
    EXPECT_TRUE(metrics.inFontUcs4(c)) << "U+" << std::hex << static_cast<unsigned>(c);

  // Its lines are the 12 px for which the windows are laid out.
  EXPECT_EQ(12, metrics.height());
}

}  // namespace
}  // namespace platform::toolkit
