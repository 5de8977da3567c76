#ifndef PLATFORM_TOOLKIT_EDITOR_WIDGET_H_
#define PLATFORM_TOOLKIT_EDITOR_WIDGET_H_

#include <QPlainTextEdit>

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

  // Puts `text` in place of the selection (at the caret when it is empty) and
  // leaves the caret after it. Works on a disabled editor as well.
  void replaceSelection(const QString& text);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace platform::toolkit

#endif  // PLATFORM_TOOLKIT_EDITOR_WIDGET_H_
