/*
 * Timer-driven helpers that act while a test is blocked in a modal loop, which still delivers
 * timer events. Both are set up before the blocking call.
 */
#include "platform/toolkit/test_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>

#include "platform/toolkit/application.h"
#include "platform/toolkit/form.h"

namespace platform::toolkit {

CloseGuard::CloseGuard(Form& form, int milliseconds) {
  timer_.setSingleShot(true);
  QObject::connect(&timer_, &QTimer::timeout, [&form] {
    if (!form.visible()) return;
    ADD_FAILURE() << "the form was still open; closed by the guard";
    form.close();
  });
  timer_.start(milliseconds);
}

CloseGuard::~CloseGuard() = default;

void whenModalShows(std::function<void(QWidget& modal)> act, int milliseconds) {
  ensureApplication();  // a timer ticks only once the application exists
  auto* poll = new QTimer;
  auto* clock = new QElapsedTimer;
  clock->start();
  QObject::connect(poll, &QTimer::timeout, [poll, clock, act = std::move(act), milliseconds] {
    QWidget* modal = QApplication::activeModalWidget();
    const bool found = modal != nullptr && modal->isVisible();
    if (!found && clock->elapsed() < milliseconds) return;
    // Stopped before act runs, so a nested loop inside act cannot fire the poll again. deleteLater
    // keeps this closure, and act with it, alive until control is back in the loop that fired the
    // timer.
    poll->stop();
    poll->deleteLater();
    delete clock;
    if (found)
      act(*modal);
    else
      ADD_FAILURE() << "no modal window showed";
  });
  poll->start(5);
}

}  // namespace platform::toolkit
