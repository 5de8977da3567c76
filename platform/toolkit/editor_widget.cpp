#include "platform/toolkit/editor_widget.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMetaObject>
#include <QPlainTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace platform::toolkit {

namespace {

// The plain-text layout of an editor's document, which repaints only the
// lines from a change to the end when the change adds one line at the end of
// the text, as a progress log does. Qt's layout does so when the change
// reaches into the new last line, but text that ends with its own line break
// (the new last line still empty) makes it repaint everything in view. Such
// an insertion is reported one character longer, so that it reaches the new
// last line: that line is laid out anew as well, and nothing above the change
// is repainted.
class AppendingLayout : public QPlainTextDocumentLayout {
 public:
  using QPlainTextDocumentLayout::QPlainTextDocumentLayout;

 protected:
  void documentChanged(int from, int charsRemoved, int charsAdded) override {
    const bool endsBeforeTheLastLine = charsRemoved == 0 && charsAdded > 0 &&
                                       from + charsAdded == document()->lastBlock().position();
    QPlainTextDocumentLayout::documentChanged(from, charsRemoved,
                                              endsBeforeTheLastLine ? charsAdded + 1 : charsAdded);
  }
};

}  // namespace

EditorWidget::EditorWidget() {
  auto* text = new QTextDocument(this);
  text->setDocumentLayout(new AppendingLayout(text));
  setDocument(text);
  setTabChangesFocus(true);
}

void EditorWidget::replaceSelection(const QString& text) {
  QTextCursor cursor = textCursor();
  if (!inserting_) {
    // The document lays itself out and tells the editor of the change only
    // when its outermost edit block ends.
    inserting_ = true;
    cursor.beginEditBlock();
    QMetaObject::invokeMethod(
        this, [this] { finishInsertions(); }, Qt::QueuedConnection);
  }
  const bool hadSelection = cursor.hasSelection();
  cursor.insertText(text);
  // With an empty selection the editor's own caret stood where the text went
  // in and has moved on with it; a replaced selection is handed back to the
  // editor, so that it lets go of the selection it showed.
  if (hadSelection) setTextCursor(cursor);
}

void EditorWidget::finishInsertions() {
  if (!inserting_) return;
  inserting_ = false;
  textCursor().endEditBlock();
  ensureCursorVisible();
}

namespace {

bool isUserInput(const QEvent& event) {
  switch (event.type()) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::Drop:
      return true;
    default:
      return false;
  }
}

}  // namespace

bool EditorWidget::event(QEvent* event) {
  if (isUserInput(*event)) finishInsertions();
  return QPlainTextEdit::event(event);
}

bool EditorWidget::viewportEvent(QEvent* event) {
  if (isUserInput(*event)) finishInsertions();
  return QPlainTextEdit::viewportEvent(event);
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
