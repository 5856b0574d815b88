#pragma once
// OnClick for widgets that have no click signal of their own (text fields): a press and a release
// of the left mouse button inside the widget, and optionally the Space key pressed on the focused
// widget (as Space presses a button). Moving the keyboard focus into it is not a click.

#include <QObject>
#include <functional>

class QWidget;

class ClickFilter : public QObject {
  Q_OBJECT

 public:
  enum Keys { kMouseOnly, kSpaceClicks };

  // Installs itself on `widget` (and is owned by it); `onClick` receives the widget, and an
  // exception it throws ends the click and shows the error box.
  ClickFilter(QWidget* widget, std::function<void(QObject*)> onClick, Keys keys = kMouseOnly);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::function<void(QObject*)> onClick_;
  Keys keys_;
  bool pressed_ = false;
};
