#include "platform/toolkit/container_widget.h"

#include <QResizeEvent>
#include <algorithm>
#include <vector>

#include "platform/toolkit/widget_support.h"

namespace platform::toolkit {

namespace {

// The controls below `container` that Tab stops at, in the order of the tree.
// A widget's children list keeps the order in which they were given it.
void collectTabStops(const QWidget& container, std::vector<QWidget*>& stops) {
  for (QObject* object : container.children()) {
    auto* child = qobject_cast<QWidget*>(object);
    if (child == nullptr || !ownedByControl(*child)) continue;
    if ((child->focusPolicy() & Qt::TabFocus) != 0) stops.push_back(child);
    if (dynamic_cast<ContainerWidget*>(child) != nullptr) collectTabStops(*child, stops);
  }
}

// Puts the Tab chain of the window that holds `widget` into tree order.
void orderTabStops(QWidget& widget) {
  std::vector<QWidget*> stops;
  collectTabStops(*widget.window(), stops);
  for (std::size_t i = 1; i < stops.size(); ++i) QWidget::setTabOrder(stops[i - 1], stops[i]);
}

}  // namespace

ContainerWidget::ContainerWidget(QWidget* parent) : QWidget(parent) {}

void ContainerWidget::setDockPadding(const Padding& padding) {
  padding_ = padding;
  layoutDocked();
}

void ContainerWidget::adopt(Control& control) {
  QWidget* child = control.widget();
  if (child == nullptr) return;
  child->setParent(this);
  // A reparented widget is hidden; shown again it appears with its new parent,
  // at once when that is already on screen.
  child->show();
  layoutDocked();
  orderTabStops(*this);
}

void ContainerWidget::layoutDocked() {
  const QRect area(padding_.left, padding_.top,
                   std::max(0, width() - padding_.left - padding_.right),
                   std::max(0, height() - padding_.top - padding_.bottom));
  for (QObject* object : children()) {
    auto* child = qobject_cast<QWidget*>(object);
    if (child != nullptr && ownedByControl(*child) && dockOf(*child) == Dock::Fill)
      child->setGeometry(area);
  }
}

void ContainerWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layoutDocked();
}

void layoutDockedChildren(QWidget* widget) {
  if (auto* container = dynamic_cast<ContainerWidget*>(widget)) container->layoutDocked();
}

}  // namespace platform::toolkit
