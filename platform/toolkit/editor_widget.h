#ifndef PLATFORM_TOOLKIT_EDITOR_WIDGET_H_
#define PLATFORM_TOOLKIT_EDITOR_WIDGET_H_

#include <QPlainTextEdit>

class QEvent;
class QKeyEvent;

namespace platform::toolkit {

// The widget of the text boxes: a plain-text editor in which Tab and
// Shift+Tab move the focus, as everywhere in a dialog (the keyboard never puts
// a TAB into the text), and Return is typed only into a multi-line box that
// accepts it; otherwise it goes on to the form.
class EditorWidget : public QPlainTextEdit {
 public:
  EditorWidget();

  bool multiline = true;
  bool acceptsReturn = true;

  // Puts `text` in place of the selection (at the caret when it is empty) as
  // one step of the undo history and leaves the caret after it; works on a
  // disabled editor as well. The document holds the text at once. Laying it
  // out and scrolling the caret into view wait until the event loop comes
  // round, before the editor is painted, so that the insertions of one pass
  // cost one layout.
  void replaceSelection(const QString& text);

  // Lays out and scrolls now what replaceSelection inserted in this pass;
  // called before the whole text is replaced, and before the editor handles
  // the user's keys and mouse, so that an undo never meets a half-done step.
  void finishInsertions();

 protected:
  bool event(QEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  bool inserting_ = false;
};

}  // namespace platform::toolkit

#endif  // PLATFORM_TOOLKIT_EDITOR_WIDGET_H_
