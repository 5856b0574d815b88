#pragma once
// TWindowFrame: what a timer tick changes in a window, painted straight into the window's backing
// store and shown with one transfer when the tick ends.
//
// Qt's repaint of a control finds, through its repaint manager, every control over and under the
// part, paints them, and shows each repaint with a transfer of its own to the window system. A run
// tick changes the stopwatch's text and a few tiles of the drawing area 100 times a second, and
// that machinery cost most of the tick. Here the parts a tick changes are gathered and, when its
// Scope ends, composed once as the repaint composes them (the window's background, then every
// visible control that reaches into them, bottom to top, each painted as it paints itself; the
// drawing area from the pixels it last showed) straight into the window's backing store, and shown
// with one flush. The window itself must paint nothing but its background (it has no paint
// handler of its own).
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

  // A tick: Paint() takes parts while one is open, and Show() paints and shows them. A scope that
  // ends without Show() (its handler threw) leaves its parts to Qt's repaint. Scopes may nest (a
  // tick inside a modal loop of another handler); each Show() shows everything taken so far.
  class Scope {
   public:
    explicit Scope(TWindowFrame& frame) : frame_(frame) { ++frame_.depth_; }
    ~Scope() {
      if (--frame_.depth_ == 0) frame_.Abandon();
    }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
    void Show() { frame_.Show(); }

   private:
    TWindowFrame& frame_;
  };

  // Takes `part` (window coordinates) to be painted as a repaint of the window would paint it and
  // shown when the scope ends. False, with nothing taken, outside a scope or while the window is
  // not on the screen.
  bool Paint(const QRegion& part);

 private:
  bool OnScreen() const;
  void Show();
  void Abandon();

  QWidget* window_;
  int depth_ = 0;
  QRegion painted_;  // to be painted and shown
};
