#ifndef PLATFORM_TOOLKIT_FORM_WIDGET_H_
#define PLATFORM_TOOLKIT_FORM_WIDGET_H_

#include <QPointer>
#include <functional>
#include <optional>
#include <vector>

#include "platform/toolkit/container_widget.h"

class QPushButton;
class QEventLoop;

namespace platform::toolkit {

class Form;

// The top-level widget of a Form: the accept and cancel keys, the outer size,
// the fixed or sizable frame, and the event loops that wait for it to close.
class FormWidget : public ContainerWidget {
 public:
  FormWidget();
  ~FormWidget() override;

  // The accept button is drawn as the default button.
  void setAcceptButton(QPushButton* button);
  void setCancelButton(QPushButton* button);

  void setSizable(bool sizable);
  void setClientSize(const QSize& size);

  // The outer size. One requested before the frame is known (before the
  // window is on screen) is applied once it is, and again whenever the frame
  // turns out to be different, until the window is resized by other means.
  int outerWidth() const;
  int outerHeight() const;
  void setOuterWidth(int width);
  void setOuterHeight(int height);

  // Handles the thread's events until this window closes; returns at once
  // when it is not shown.
  void runUntilClosed();

  // Called behind the event guard each time the window closes.
  void setOnClosed(std::function<void()> handler);

  // The Form this widget belongs to.
  void setOwner(Form* owner) { owner_ = owner; }
  Form* owner() const { return owner_; }

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  QSize frameExtra() const;
  void applyOuterSize();
  void forgetOuterSize();
  void resizeClient(const QSize& size);

  QPointer<QPushButton> accept_;
  QPointer<QPushButton> cancel_;
  bool sizable_ = true;
  std::optional<int> outerWidth_;
  std::optional<int> outerHeight_;
  // The frame and client size of the last application of the outer size.
  std::optional<QSize> appliedExtra_;
  std::optional<QSize> appliedClient_;
  std::vector<QEventLoop*> waiting_;
  std::function<void()> onClosed_;
  Form* owner_ = nullptr;
};

}  // namespace platform::toolkit

#endif  // PLATFORM_TOOLKIT_FORM_WIDGET_H_
