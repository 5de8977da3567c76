#ifndef PLATFORM_TOOLKIT_EDITOR_TEXT_H_
#define PLATFORM_TOOLKIT_EDITOR_TEXT_H_

#include <QString>
#include <string>

// The text of a Qt text document and the UTF-8 text of a text box. A document
// keeps its lines as blocks and turns CR, LF, U+2029 and two frame marks into
// block breaks; its raw text shows every block break as U+2029. So that a text
// reads back as it was set, the three characters that are not line breaks are
// kept in the document as lone UTF-16 surrogates, which no UTF-8 text can hold,
// and changed back when the text is read.
namespace platform::toolkit {

// For QTextCursor::insertText and setPlainText: CR LF and lone CR become LF.
QString toEditorText(const std::string& utf8);

// From QTextDocument::toRawText or QTextCursor::selectedText: block breaks
// become LF, every other character comes back as it was set.
std::string fromEditorText(const QString& raw);

}  // namespace platform::toolkit

#endif  // PLATFORM_TOOLKIT_EDITOR_TEXT_H_
