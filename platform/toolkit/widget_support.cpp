#include "platform/toolkit/widget_support.h"

#include <QVariant>

namespace platform::toolkit {

namespace {

constexpr const char* kOwnedProperty = "kiranowa_ownedByControl";
constexpr const char* kDockProperty = "kiranowa_dock";

}  // namespace

void markOwnedByControl(QWidget& widget) { widget.setProperty(kOwnedProperty, true); }

bool ownedByControl(const QWidget& widget) { return widget.property(kOwnedProperty).toBool(); }

void setDockOf(QWidget& widget, Dock dock) {
  widget.setProperty(kDockProperty, static_cast<int>(dock));
}

Dock dockOf(const QWidget& widget) {
  return static_cast<Dock>(widget.property(kDockProperty).toInt());
}

}  // namespace platform::toolkit
