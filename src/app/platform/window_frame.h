#pragma once
// TWindowFrame: what a timer tick changes in a window, painted straight into the window's backing
// store and shown with one transfer when the tick ends.
//
// Qt's repaint of a control finds, through its repaint manager, every control over and under the
// part, paints them, and shows each repaint with a transfer of its own to the window system. A run
// tick changes the stopwatch's text and a few tiles of the drawing area 100 times a second, and
// that machinery cost most of the tick. Here a part is composed as the repaint composes it (the
// window's background, then every visible control that reaches into the part, bottom to top from
// the highest one that covers all of it, each painted as it paints itself; the drawing area from
// the pixels it last showed) and everything a tick painted is shown at once when its Scope ends.
// The window itself must paint nothing but its background (it has no paint handler of its own).
//
// Outside a Scope, or while the window is not on the screen, Paint() declines and the caller
// repaints as usual.

#include <QRegion>

class QWidget;

class TWindowFrame {
 public:
  explicit TWindowFrame(QWidget* window) : window_(window) {}
  TWindowFrame(const TWindowFrame&) = delete;
  TWindowFrame& operator=(const TWindowFrame&) = delete;

  // A tick: Paint() paints while one is open, and what it painted is shown when the scope ends
  // (also when the tick ends with an exception). Scopes may nest (a tick inside a modal loop of
  // another handler); each shows what was painted so far.
  class Scope {
   public:
    explicit Scope(TWindowFrame& frame) : frame_(frame) { ++frame_.depth_; }
    ~Scope() {
      --frame_.depth_;
      frame_.Show();
    }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    TWindowFrame& frame_;
  };

  // Paints `part` (window coordinates) as a repaint of the window would and adds it to what the
  // scope shows. False, with nothing painted, outside a scope or while the window is not exposed.
  bool Paint(const QRegion& part);

 private:
  void Show();

  QWidget* window_;
  int depth_ = 0;
  QRegion painted_;  // painted and not yet shown
};
