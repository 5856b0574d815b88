// The drawing area: a paint event from the window system fills the exposed part with the background
// and runs OnPaint, whose drawing takes effect only inside that part; Flush() asks Qt to repaint
// the tiles that drawing outside a paint event changed, and that repaint shows them without
// OnPaint; the background colour lets the window show.

#include <QDir>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QThreadPool>
#include <QWindow>

#include "startup/application.h"
#include "toolkit/look.h"
#include "toolkit/paint_box.h"

namespace {

using oberbeck::Color;

constexpr Color kBackground = oberbeck::clMoneyGreen;
const QColor kUnder(255, 255, 0);  // the parent window's colour, under the drawing area

// What is on the screen (the window's backing store), without painting anything anew.
QColor OnScreen(QWidget* window, int x, int y) {
  const QPixmap shot = window->screen()->grabWindow(window->winId());
  const QImage image = shot.toImage();
  const qreal ratio = shot.devicePixelRatio();
  return QColor(image.pixel(int(x * ratio), int(y * ratio)));
}

// The parts of a widget that its paint events painted.
class PaintedParts : public QObject {
 public:
  explicit PaintedParts(QWidget* widget) { widget->installEventFilter(this); }
  QRegion region;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) region += static_cast<QPaintEvent*>(event)->region();
    return false;
  }
};

// The threads of this process.
int ThreadCount() {
  return static_cast<int>(
      QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

}  // namespace

class TestPaintBox : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void systemPaintFillsAndRunsOnPaint();
  void onPaintTakesEffectOnlyInTheExposedPart();
  void flushRepaintsTheChangedTilesWithoutOnPaint();
  void flushWhileHiddenWaitsForTheShow();
  void largePaintingStartsNoThread();

 private:
  QWidget* window_ = nullptr;
  TPaintBox* box_ = nullptr;
  int paints_ = 0;
  Color sceneColor_ = oberbeck::clBlue;
};

void TestPaintBox::init() {
  window_ = new QWidget;
  window_->resize(60, 40);
  QPalette palette = window_->palette();
  palette.setColor(QPalette::Window, kUnder);
  window_->setPalette(palette);
  window_->setAutoFillBackground(true);
  box_ = new TPaintBox(40, 30, kBackground, window_);
  paints_ = 0;
  sceneColor_ = oberbeck::clBlue;
  // The "scene": a filled rectangle over most of the area, in the current scene colour.
  box_->OnPaint = [this] {
    ++paints_;
    oberbeck::PixelCanvas& canvas = box_->Canvas();
    canvas.Pen.Color = sceneColor_;
    canvas.Brush.Color = sceneColor_;
    canvas.Rectangle(2, 2, 30, 20);
  };
  window_->show();
  QVERIFY(QTest::qWaitForWindowExposed(window_));
  QTRY_VERIFY(paints_ > 0);
}

void TestPaintBox::cleanup() {
  delete window_;
  window_ = nullptr;
}

void TestPaintBox::systemPaintFillsAndRunsOnPaint() {
  QCOMPARE(OnScreen(window_, 10, 10), ToQColor(oberbeck::clBlue));
  // The background colour is not drawn: the window under the drawing area shows.
  QCOMPARE(OnScreen(window_, 35, 25), kUnder);
  QCOMPARE(box_->Canvas().Pixel(35, 25), kBackground);

  // A pixel drawn outside OnPaint is cleared when its part is painted again by the system.
  box_->Canvas().SetPixel(35, 25, oberbeck::clRed);
  box_->Flush();
  QTRY_COMPARE(OnScreen(window_, 35, 25), ToQColor(oberbeck::clRed));
  const int before = paints_;
  box_->update(QRect(32, 22, 8, 8));
  QTRY_VERIFY(paints_ > before);
  QCOMPARE(box_->Canvas().Pixel(35, 25), kBackground);
  QCOMPARE(OnScreen(window_, 35, 25), kUnder);
}

void TestPaintBox::onPaintTakesEffectOnlyInTheExposedPart() {
  sceneColor_ = oberbeck::clRed;
  const int before = paints_;
  box_->update(QRect(0, 0, 8, 8));
  QTRY_VERIFY(paints_ > before);
  // Inside the exposed part the new scene; outside it both the canvas and the screen keep the old.
  QCOMPARE(box_->Canvas().Pixel(5, 5), oberbeck::clRed);
  QCOMPARE(OnScreen(window_, 5, 5), ToQColor(oberbeck::clRed));
  QCOMPARE(box_->Canvas().Pixel(20, 15), oberbeck::clBlue);
  QCOMPARE(OnScreen(window_, 20, 15), ToQColor(oberbeck::clBlue));
  // Nothing is left over for the next Flush either.
  box_->Flush();
  QCOMPARE(OnScreen(window_, 20, 15), ToQColor(oberbeck::clBlue));
}

void TestPaintBox::flushRepaintsTheChangedTilesWithoutOnPaint() {
  const int before = paints_;
  oberbeck::PixelCanvas& canvas = box_->Canvas();
  canvas.Pen.Color = oberbeck::clBlack;
  canvas.MoveTo(0, 25);
  canvas.LineTo(40, 25);
  {
    const PaintedParts painted(box_);
    box_->Flush();
    QTRY_COMPARE(OnScreen(window_, 0, 25), ToQColor(oberbeck::clBlack));
    // The line lies in the second row of 16-pixel tiles: that row alone is repainted.
    QCOMPARE(painted.region, QRegion(0, 16, 40, 14));
  }
  QCOMPARE(OnScreen(window_, 39, 25), ToQColor(oberbeck::clBlack));
  QCOMPARE(OnScreen(window_, 10, 10), ToQColor(oberbeck::clBlue));  // nothing cleared
  QCOMPARE(paints_, before);

  // Drawing in the background colour shows the window under the drawing area again.
  canvas.FillRect({0, 25, 40, 26}, kBackground);
  box_->Flush();
  QTRY_COMPARE(OnScreen(window_, 20, 25), kUnder);
  QCOMPARE(paints_, before);

  // Drawing what is shown already asks for no repaint at all.
  const PaintedParts painted(box_);
  canvas.FillRect({0, 25, 40, 26}, kBackground);
  box_->Flush();
  QTest::qWait(50);
  QVERIFY(painted.region.isEmpty());
}

void TestPaintBox::flushWhileHiddenWaitsForTheShow() {
  window_->hide();
  box_->Canvas().FillRect({0, 0, 40, 30}, oberbeck::clRed);
  box_->Flush();
  const int before = paints_;
  window_->show();
  QVERIFY(QTest::qWaitForWindowExposed(window_));
  QTRY_VERIFY(paints_ > before);
  // Shown in full: background first, then the scene.
  QCOMPARE(OnScreen(window_, 10, 10), ToQColor(oberbeck::clBlue));
  QCOMPARE(OnScreen(window_, 35, 25), kUnder);
}

// Qt spreads a large picture over the threads of the pool that the application keeps from its
// start (KeepPaintingThreads): such a painting starts no thread, and so needs no descriptor. With a
// Qt that paints on a pool of its own, or without the kept threads, it starts some.
void TestPaintBox::largePaintingStartsNoThread() {
  QTRY_COMPARE(QThreadPool::globalInstance()->expiryTimeout(), -1);  // the threads are kept
  QImage picture(1200, 900, QImage::Format_RGB32);
  picture.fill(Qt::darkCyan);
  QImage target(2400, 1800, QImage::Format_ARGB32_Premultiplied);
  const int before = ThreadCount();
  for (int round = 0; round < 3; ++round) {
    QPainter painter(&target);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target.rect(), picture);
    painter.fillRect(target.rect(), QColor(10, 20, 30, 128));
  }
  QCOMPARE(ThreadCount(), before);
  QCOMPARE(target.pixelColor(1200, 900).alpha(), 255);
}

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  TApplication app(argc, argv);
  TestPaintBox test;
  return QTest::qExec(&test, argc, argv);
}

#include "test_paint_box.moc"
