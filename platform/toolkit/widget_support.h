#ifndef PLATFORM_TOOLKIT_WIDGET_SUPPORT_H_
#define PLATFORM_TOOLKIT_WIDGET_SUPPORT_H_

#include <QWidget>

#include "platform/toolkit/application.h"
#include "platform/toolkit/control.h"

// What the toolkit records on the widgets that its controls own.
namespace platform::toolkit {

// Creates the widget of a new control, after making sure the QApplication exists.
template <typename W, typename... Args>
W* createWidget(Args&&... args) {
  ensureApplication();
  return new W(std::forward<Args>(args)...);
}

// Marks `widget` as owned by a Control, so that a parent being destroyed leaves
// it to its control instead of deleting it.
void markOwnedByControl(QWidget& widget);
bool ownedByControl(const QWidget& widget);

void setDockOf(QWidget& widget, Dock dock);
Dock dockOf(const QWidget& widget);

}  // namespace platform::toolkit

#endif  // PLATFORM_TOOLKIT_WIDGET_SUPPORT_H_
