/*
 * Measures a caption by asking the control's Qt widget for its resolved font, its text size and
 * its size hint.
 */
#include "platform/toolkit/caption_testing.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QWidget>

#include "platform/toolkit/control.h"
#include "platform/toolkit/qt_strings.h"

namespace platform::toolkit {

CaptionMetrics captionMetrics(const Control& control) {
  const QWidget& widget = *control.widget();
  const QFontInfo found(widget.font());
  // Qt::TextShowMnemonic reads "&" as the mark of an access key, so "&Open" is measured as "Open".
  const QSize text = widget.fontMetrics().size(Qt::TextShowMnemonic, toQString(control.text()));
  const QSize needed = widget.sizeHint();
  return {toUtf8(found.family()), found.pixelSize(), text.width(),
          text.height(),          needed.width(),    needed.height()};
}

}  // namespace platform::toolkit
