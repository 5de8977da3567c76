#include "platform/toolkit/opener.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

namespace platform::toolkit {

void makeTransientForOpener(QWidget& window) {
  // While a modal window is up nothing else takes input, so the innermost
  // one is where the new window comes from.
  QWidget* opener = QApplication::activeModalWidget();
  if (opener == nullptr || opener == &window) opener = QApplication::activeWindow();
  if (opener == &window) opener = nullptr;
  // A widget gets its QWindow when its window-system window is created;
  // winId() creates it now, before the window is shown.
  window.winId();
  window.windowHandle()->setTransientParent(opener != nullptr ? opener->windowHandle() : nullptr);
}

void forgetOpener(QWidget& window) {
  if (QWindow* handle = window.windowHandle()) handle->setTransientParent(nullptr);
}

}  // namespace platform::toolkit
