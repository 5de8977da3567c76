#include "platform/toolkit/editor_text.h"

#include "platform/toolkit/qt_strings.h"

namespace platform::toolkit {

namespace {

// What QTextCursor::insertText takes as a block break, besides CR and LF.
constexpr char16_t kParagraphSeparator = 0x2029;
constexpr char16_t kBeginningOfFrame = 0xFDD0;
constexpr char16_t kEndOfFrame = 0xFDD1;

// Their stand-ins inside the document: lone low surrogates.
constexpr char16_t kParagraphSeparatorStandIn = 0xDC00;
constexpr char16_t kBeginningOfFrameStandIn = 0xDC01;
constexpr char16_t kEndOfFrameStandIn = 0xDC02;

// Works on bytes, which is sound because CR and LF do not occur inside a multi-byte UTF-8
// sequence. "a\r\nb\rc" becomes "a\nb\nc".
std::string withLineFeeds(const std::string& text) {
  std::string result;
  result.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r') {
      result += text[i];
    } else {
      result += '\n';
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    }
  }
  return result;
}

}  // namespace

QString toEditorText(const std::string& utf8) {
  QString text = toQString(withLineFeeds(utf8));
  for (QChar& c : text) {
    switch (c.unicode()) {
      case kParagraphSeparator:
        c = QChar(kParagraphSeparatorStandIn);
        break;
      case kBeginningOfFrame:
        c = QChar(kBeginningOfFrameStandIn);
        break;
      case kEndOfFrame:
        c = QChar(kEndOfFrameStandIn);
        break;
      default:
        break;
    }
  }
  return text;
}

std::string fromEditorText(const QString& raw) {
  QString text = raw;
  for (qsizetype i = 0; i < text.size(); ++i) {
    // A low surrogate after a high one is half of a character, not a stand-in.
    if (i > 0 && text[i - 1].isHighSurrogate()) continue;
    switch (text[i].unicode()) {
      case kParagraphSeparator:
        text[i] = QChar(u'\n');
        break;
      case kParagraphSeparatorStandIn:
        text[i] = QChar(kParagraphSeparator);
        break;
      case kBeginningOfFrameStandIn:
        text[i] = QChar(kBeginningOfFrame);
        break;
      case kEndOfFrameStandIn:
        text[i] = QChar(kEndOfFrame);
        break;
      default:
        break;
    }
  }
  return toUtf8(text);
}

}  // namespace platform::toolkit
