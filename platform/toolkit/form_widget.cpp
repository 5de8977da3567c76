#include "platform/toolkit/form_widget.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPushButton>
#include <algorithm>

#include "platform/toolkit/dialogs.h"

namespace platform::toolkit {

namespace {

// Bounds of a client side in pixels, as a window system keeps a window between
// its smallest size and about the size of the desktop.
constexpr int kMinimumSide = 1;
constexpr int kMaximumSide = 8192;

int boundedSide(int side) { return std::clamp(side, kMinimumSide, kMaximumSide); }

}  // namespace

FormWidget::FormWidget() = default;

FormWidget::~FormWidget() {
  for (QEventLoop* loop : waiting_) loop->quit();
}

void FormWidget::setAcceptButton(QPushButton* button) {
  if (accept_) accept_->setDefault(false);
  accept_ = button;
  if (accept_) accept_->setDefault(true);
}

void FormWidget::setCancelButton(QPushButton* button) { cancel_ = button; }

void FormWidget::setSizable(bool sizable) {
  sizable_ = sizable;
  if (sizable) {
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  } else {
    setFixedSize(size());
  }
}

void FormWidget::setClientSize(const QSize& size) {
  forgetOuterSize();
  resizeClient(QSize(boundedSide(size.width()), boundedSide(size.height())));
}

int FormWidget::outerWidth() const {
  if (outerWidth_ && !appliedClient_) return *outerWidth_;
  return frameGeometry().width();
}

int FormWidget::outerHeight() const {
  if (outerHeight_ && !appliedClient_) return *outerHeight_;
  return frameGeometry().height();
}

void FormWidget::setOuterWidth(int width) {
  outerWidth_ = width;
  appliedClient_.reset();
  applyOuterSize();
}

void FormWidget::setOuterHeight(int height) {
  outerHeight_ = height;
  appliedClient_.reset();
  applyOuterSize();
}

void FormWidget::runUntilClosed() {
  if (!isVisible()) return;
  QEventLoop loop;
  QPointer<FormWidget> self(this);
  waiting_.push_back(&loop);
  loop.exec();
  // A widget destroyed meanwhile has ended the loop in its destructor.
  if (self) std::erase(waiting_, &loop);
}

bool FormWidget::event(QEvent* event) {
  const bool handled = ContainerWidget::event(event);
  if (!outerWidth_ && !outerHeight_) return handled;
  switch (event->type()) {
    case QEvent::Show:
      applyOuterSize();
      break;
    case QEvent::Move:
      // A window manager may add its frame after the window was first shown.
      if (appliedExtra_ && *appliedExtra_ != frameExtra()) applyOuterSize();
      break;
    case QEvent::Resize:
      if (appliedClient_ && *appliedClient_ != size()) forgetOuterSize();
      break;
    default:
      break;
  }
  return handled;
}

void FormWidget::keyPressEvent(QKeyEvent* event) {
  // Keys reach the form when the focused child does not use them itself.
  const bool plain =
      (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) == 0;
  QPushButton* button = nullptr;
  if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter))
    button = accept_;
  else if (plain && event->key() == Qt::Key_Escape)
    button = cancel_;
  if (button == nullptr) {
    ContainerWidget::keyPressEvent(event);
    return;
  }
  event->accept();
  button->click();
}

void FormWidget::setOnClosed(std::function<void()> handler) { onClosed_ = std::move(handler); }

void FormWidget::closeEvent(QCloseEvent* event) {
  ContainerWidget::closeEvent(event);
  for (QEventLoop* loop : waiting_) loop->quit();
  if (onClosed_) runGuarded(onClosed_);
}

QSize FormWidget::frameExtra() const { return frameGeometry().size() - size(); }

void FormWidget::applyOuterSize() {
  // Until the window is on screen its frame is not known.
  if (!isVisible()) return;
  const QSize extra = frameExtra();
  const QSize client(outerWidth_ ? boundedSide(*outerWidth_ - extra.width()) : width(),
                     outerHeight_ ? boundedSide(*outerHeight_ - extra.height()) : height());
  appliedExtra_ = extra;
  appliedClient_ = client;
  resizeClient(client);
}

void FormWidget::forgetOuterSize() {
  outerWidth_.reset();
  outerHeight_.reset();
  appliedExtra_.reset();
  appliedClient_.reset();
}

void FormWidget::resizeClient(const QSize& size) {
  if (sizable_)
    resize(size);
  else
    setFixedSize(size);
  // A hidden widget gets its resize event only when shown; lay out now.
  layoutDocked();
}

}  // namespace platform::toolkit
