#ifndef PLATFORM_TOOLKIT_CAPTION_TESTING_H_
#define PLATFORM_TOOLKIT_CAPTION_TESTING_H_

#include <string>

// For tests outside the toolkit: whether a control's caption fits it, as the
// font and the style measure it. GUI thread only.
namespace platform::toolkit {

class Control;

struct CaptionMetrics {
  // The font the control draws with, as found (not as asked for).
  std::string fontFamily;
  int fontPixelSize = 0;
  // The caption alone in that font (an access key's "&" takes no room).
  int textWidth = 0;
  int textHeight = 0;
  // The size the control needs to show the whole caption: the text plus the
  // margins, frame and check indicator that the style draws around it.
  int neededWidth = 0;
  int neededHeight = 0;
};

// For a label, a button or a check box.
CaptionMetrics captionMetrics(const Control& control);

}  // namespace platform::toolkit

#endif  // PLATFORM_TOOLKIT_CAPTION_TESTING_H_
