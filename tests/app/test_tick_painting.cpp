// A run tick paints nothing itself: it asks Qt to repaint the stopwatch and the drawing area's
// changed tiles, and Qt paints them once the tick is over. What a tick leaves on the screen must be
// exactly the whole window as its controls paint it afresh, at every tick of the fall, of the
// stopwatch counting alone and of the return: the labels under and over the drawing area, the
// drawing area's transparent background, the stopwatch's text and the window's background included.

#include <QBackingStore>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <utility>

#include "run_test_support.h"
#include "toolkit/paint_box.h"
#include "toolkit/ttimer.h"

namespace {

// Counts the paint events of every widget.
class PaintCounter : public QObject {
 public:
  PaintCounter() { qApp->installEventFilter(this); }
  ~PaintCounter() override { qApp->removeEventFilter(this); }
  int count = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    count += event->type() == QEvent::Paint;
    return false;
  }
};

QImage Screen() {
  return static_cast<QImage*>(Form1->backingStore()->paintDevice())->copy();
}

// Empty when the screen equals the whole window rendered afresh (every control painted by its own
// paint handler, as a repaint paints it), else where it first differs. The drawing area shows its
// canvas as it is: a run draws its scene over what it drew before, which need not be what drawing
// the scene afresh would give.
QString DiffersFromRepaint() {
  const QImage shown = Screen().convertToFormat(QImage::Format_RGB32);
  const oberbeck::PixelCanvas kept = Form1->PaintBox1->Canvas();
  const std::function<void()> onPaint =
      std::exchange(Form1->PaintBox1->OnPaint, [&kept] { Form1->PaintBox1->Canvas() = kept; });
  const QImage rendered = Form1->grab().toImage().convertToFormat(QImage::Format_RGB32);
  Form1->PaintBox1->OnPaint = onPaint;
  if (shown == rendered) return {};
  if (shown.size() != rendered.size()) return QStringLiteral("size");
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x)
      if (shown.pixel(x, y) != rendered.pixel(x, y))
        return QStringLiteral("device pixel (%1, %2): %3 shown, %4 rendered")
            .arg(x)
            .arg(y)
            .arg(shown.pixel(x, y), 8, 16)
            .arg(rendered.pixel(x, y), 8, 16);
  return {};
}

}  // namespace

class TestTickPainting : public QObject {
  Q_OBJECT

 private slots:
  void cleanup();
  void everyTickShowsWhatARepaintShows_data();
  void everyTickShowsWhatARepaintShows();
};

// A run that a failure left going is stopped and returned.
void TestTickPainting::cleanup() {
  if (Form1->State.Running) Form1->BitBtn1Click();
  Form1->Timer2->SetEnabled(false);
  for (int i = 0; i < 1000 && !Form1->BitBtn1->isEnabled(); ++i) Form1->Timer2Timer();
}

void TestTickPainting::everyTickShowsWhatARepaintShows_data() {
  QTest::addColumn<QString>("r");
  QTest::addColumn<QString>("m");
  // The weights pass under the information labels early in the fall.
  QTest::newRow("slow, r = 0,25") << QStringLiteral("0,25") << QStringLiteral("0,1");
  // Steps of several pixels, the cross turning fast.
  QTest::newRow("fastest, r = 0,02") << QStringLiteral("0,02") << QStringLiteral("0,3");
}

void TestTickPainting::everyTickShowsWhatARepaintShows() {
  QFETCH(QString, r);
  QFETCH(QString, m);
  const QString mBefore = Form1->Edit8->text(), hBefore = Form1->Edit61->text();
  Form1->ParamEdit[1]->setText(r);
  Form1->Edit8->setText(m);
  Form1->Edit61->setText(QStringLiteral("0,10"));  // far from where the load stops: no dialog
  QVERIFY(QTest::qWaitForWindowExposed(Form1));
  QCoreApplication::processEvents();  // the fields' new texts painted
  QCOMPARE(DiffersFromRepaint(), QString());

  PaintCounter paints;
  int ticks = 0;
  auto tick = [&](void (TForm1::*handler)(), const char* phase) {
    paints.count = 0;
    (Form1->*handler)();
    ++ticks;
    QVERIFY2(paints.count == 0, qPrintable(QStringLiteral("%1, tick %2: %3 paint events")
                                               .arg(QLatin1String(phase))
                                               .arg(ticks)
                                               .arg(paints.count)));
    QCoreApplication::processEvents();  // what the handler asked to be updated later
    const QString difference = DiffersFromRepaint();
    QVERIFY2(difference.isEmpty(), qPrintable(QStringLiteral("%1, tick %2: %3")
                                                  .arg(QLatin1String(phase))
                                                  .arg(ticks)
                                                  .arg(difference)));
  };

  Form1->BitBtn1Click();
  QVERIFY(Form1->State.Running);
  // The ticks are given here one by one, as the timers would give them.
  Form1->Timer1->SetEnabled(false);
  while (Form1->State.LoadPath < 0.43 && ticks < 3000) {
    tick(&TForm1::Timer1Timer, "fall");
    if (QTest::currentTestFailed()) return;
  }
  QVERIFY(Form1->State.LoadPath >= 0.43);
  for (int i = 0; i < 30; ++i) {
    tick(&TForm1::Timer1Timer, "stopwatch");
    if (QTest::currentTestFailed()) return;
  }

  Form1->BitBtn1Click();
  QVERIFY(!Form1->State.Running);
  Form1->Timer2->SetEnabled(false);
  const int fallTicks = ticks;
  while (!Form1->BitBtn1->isEnabled() && ticks < fallTicks + 1000) {
    tick(&TForm1::Timer2Timer, "return");
    if (QTest::currentTestFailed()) return;
  }
  QVERIFY(Form1->BitBtn1->isEnabled());
  QVERIFY(ticks - fallTicks > 400);  // the hold and a return of 430 pixels, each tick compared

  Form1->ParamEdit[1]->clear();
  Form1->Edit8->setText(mBefore);
  Form1->Edit61->setText(hBefore);
}

int main(int argc, char** argv) {
  return runtest::RunWindowTests<TestTickPainting>(argc, argv);
}

#include "test_tick_painting.moc"
