#include "platform/toolkit/editor_widget.h"

#include <QKeyEvent>
#include <QTextCursor>

namespace platform::toolkit {

EditorWidget::EditorWidget() { setTabChangesFocus(true); }

void EditorWidget::replaceSelection(const QString& text) {
  QTextCursor cursor = textCursor();
  cursor.insertText(text);
  setTextCursor(cursor);
  ensureCursorVisible();
}

void EditorWidget::keyPressEvent(QKeyEvent* event) {
  const bool isReturn = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (isReturn && !(multiline && acceptsReturn)) {
    event->ignore();
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}

}  // namespace platform::toolkit
