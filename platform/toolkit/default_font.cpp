/*
 * Builds the default font by pixel size, independent of the screen's DPI.
 */
#include "platform/toolkit/default_font.h"

namespace platform::toolkit {

QFont defaultFont() {
  QFont font(QString::fromLatin1(kDefaultFontFamily));
  font.setPixelSize(kDefaultFontPixelSize);
  return font;
}

}  // namespace platform::toolkit
