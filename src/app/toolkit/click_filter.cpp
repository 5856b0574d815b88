/*
 * Watches one widget's events and turns a left press and release inside it, or a plain Space, into
 * a call of the handler. Mouse events are only observed and still reach the widget, while a Space
 * that counts as a click is consumed.
 */
#include "toolkit/click_filter.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include "errors/guard.h"

ClickFilter::ClickFilter(QWidget* widget, std::function<void(QObject*)> onClick, Keys keys)
    : QObject(widget), onClick_(std::move(onClick)), keys_(keys) {
  widget->installEventFilter(this);
}

bool ClickFilter::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    // The second press of a quick pair arrives as a double-click event; without this case its
    // release would find pressed_ false and be dropped.
    case QEvent::MouseButtonDblClick:
      if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) pressed_ = true;
      break;
    case QEvent::MouseButtonRelease: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() != Qt::LeftButton || !pressed_) break;
      // Cleared before the handler runs and also when the release falls outside, so one press
      // gives at most one click.
      pressed_ = false;
      const auto* widget = static_cast<QWidget*>(watched);
      if (widget->rect().contains(mouse->position().toPoint()) && onClick_)
        RunGuarded([&] { onClick_(watched); });
      break;
    }
    case QEvent::KeyPress: {
      // Space alone, once per press (a held key does not repeat the click).
      auto* key = static_cast<QKeyEvent*>(event);
      if (keys_ != kSpaceClicks || key->key() != Qt::Key_Space ||
          key->modifiers() != Qt::NoModifier || key->isAutoRepeat())
        break;
      if (onClick_) RunGuarded([&] { onClick_(watched); });
      return true;
    }
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}
