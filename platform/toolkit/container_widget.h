#ifndef PLATFORM_TOOLKIT_CONTAINER_WIDGET_H_
#define PLATFORM_TOOLKIT_CONTAINER_WIDGET_H_

#include <QWidget>

#include "platform/toolkit/control.h"

namespace platform::toolkit {

// The widget of a control that holds others (a form or a panel): it keeps the
// dock padding and lays its docked children out again on every resize.
class ContainerWidget : public QWidget {
 public:
  explicit ContainerWidget(QWidget* parent = nullptr);

  void setDockPadding(const Padding& padding);
  const Padding& dockPadding() const { return padding_; }

  // Places the control's widget among the children, above those added before;
  // it shows with this widget. Ownership stays with the control. The Tab key
  // then visits the controls of the window as they sit in their containers:
  // a container's children in the order they were added, all of them before
  // the container's next sibling.
  void adopt(Control& control);

  // Gives every child docked to fill the client area inside the padding.
  void layoutDocked();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  Padding padding_;
};

// Lays out the docked children of `widget` when it is a container.
void layoutDockedChildren(QWidget* widget);

}  // namespace platform::toolkit

#endif  // PLATFORM_TOOLKIT_CONTAINER_WIDGET_H_
