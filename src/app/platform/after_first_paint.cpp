#include "platform/after_first_paint.h"

#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <utility>

namespace {

// Watches the window's native window for its first expose. The widget paints its whole backing
// store while handling that event, so a zero-time timer started then fires after the painting.
class FirstPaintWatch : public QObject {
 public:
  FirstPaintWatch(QWidget* widget, std::function<void()> work)
      : QObject(widget), widget_(widget), work_(std::move(work)) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
      watched->removeEventFilter(this);
      QTimer::singleShot(0, widget_, [this] {
        std::function<void()> work = std::move(work_);
        deleteLater();
        work();
      });
    }
    return false;
  }

 private:
  QWidget* widget_;
  std::function<void()> work_;
};

}  // namespace

void AfterFirstPaint(QWidget* window, std::function<void()> work) {
  // The native window exists once the widget is created (shown); create it now otherwise.
  window->winId();
  // A platform that exposed the window already has painted it too.
  if (window->windowHandle()->isExposed()) {
    QTimer::singleShot(0, window, std::move(work));
    return;
  }
  window->windowHandle()->installEventFilter(new FirstPaintWatch(window, std::move(work)));
}
