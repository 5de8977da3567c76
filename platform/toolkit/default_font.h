#ifndef PLATFORM_TOOLKIT_DEFAULT_FONT_H_
#define PLATFORM_TOOLKIT_DEFAULT_FONT_H_

#include <QFont>

// The font of every window and control that sets none of its own. The pixel
// layouts of the windows are drawn for a Japanese GUI font with 12 px lines
// (9 pt): here IPA P Gothic (Debian's fonts-ipafont-gothic), proportional as
// such a GUI font is. Its lines are 1.08 em high, so it is set at an em of
// 11 px to give 12 px lines: at a 12 px em its 13 px lines overflow the 12 px
// labels, and the monospaced IPA Gothic of the same package is too wide for
// the 120 px buttons.
namespace platform::toolkit {

inline constexpr char kDefaultFontFamily[] = "IPAPGothic";
inline constexpr int kDefaultFontPixelSize = 11;

QFont defaultFont();

}  // namespace platform::toolkit

#endif  // PLATFORM_TOOLKIT_DEFAULT_FONT_H_
