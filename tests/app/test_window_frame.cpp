// TWindowFrame on a small window of its own: a label over the window's background, a drawing area
// over both, and a button. What a tick shows must equal Qt's repaint of the window; outside a tick
// the frame declines; a tick that ends with an exception leaves its parts to Qt's repaint, so the
// screen is never left stale.

#include <QBackingStore>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <stdexcept>

#include "picture/pixel_canvas.h"
#include "platform/paint_box.h"
#include "platform/window_frame.h"

namespace {

QImage Screen(QWidget* window) {
  return static_cast<QImage*>(window->backingStore()->paintDevice())
      ->convertToFormat(QImage::Format_RGB32);
}

// The window with every control painted afresh by its own paint handler.
QImage Rendered(QWidget* window) {
  return window->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

}  // namespace

class TestWindowFrame : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void aTickShowsWhatARepaintShows();
  void outsideATickTheFrameDeclines();
  void aTickThatThrowsLeavesItsPartsToTheRepaint();

 private:
  QWidget* window_ = nullptr;
  QLabel* label_ = nullptr;
  TPaintBox* box_ = nullptr;
  TWindowFrame* frame_ = nullptr;
};

void TestWindowFrame::init() {
  window_ = new QWidget;
  window_->resize(200, 120);
  window_->setAutoFillBackground(true);
  QPalette palette = window_->palette();
  palette.setColor(QPalette::Window, QColor(192, 220, 192));
  window_->setPalette(palette);
  label_ = new QLabel(QStringLiteral("0,00"), window_);
  label_->setGeometry(10, 60, 120, 30);
  label_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  label_->setAutoFillBackground(true);
  palette = label_->palette();
  palette.setColor(QPalette::Window, Qt::black);
  palette.setColor(QPalette::WindowText, QColor(0, 255, 0));
  label_->setPalette(palette);
  box_ = new TPaintBox(100, 100, oberbeck::clMoneyGreen, window_);
  box_->move(50, 0);  // over the label's right part
  // The scene: a line across the label and the window's background.
  box_->OnPaint = [this] {
    for (int x = 0; x < 100; ++x) box_->Canvas().SetPixel(x, 70, oberbeck::clBlue);
  };
  (void)new QPushButton(QStringLiteral("Пуск"), window_);  // at the top-left, under nothing
  frame_ = new TWindowFrame(window_);
  box_->Frame = frame_;
  window_->show();
  QVERIFY(QTest::qWaitForWindowExposed(window_));
  QCoreApplication::processEvents();
}

void TestWindowFrame::cleanup() {
  delete window_;
  delete frame_;
}

void TestWindowFrame::aTickShowsWhatARepaintShows() {
  {
    TWindowFrame::Scope tick(*frame_);
    label_->setText(QStringLiteral("12,34"));
    QVERIFY(frame_->Paint(QRegion(label_->geometry())));
    box_->OnPaint();
    box_->Flush();
    tick.Show();
  }
  const QImage shown = Screen(window_);
  QCOMPARE(shown, Rendered(window_));
  QCOMPARE(shown.pixel(60, 70), qRgb(0, 0, 255));  // the drawing over the label
}

void TestWindowFrame::outsideATickTheFrameDeclines() {
  QVERIFY(!frame_->Paint(QRegion(label_->geometry())));
  TWindowFrame::Scope tick(*frame_);
  window_->hide();
  QVERIFY(!frame_->Paint(QRegion(label_->geometry())));
}

void TestWindowFrame::aTickThatThrowsLeavesItsPartsToTheRepaint() {
  const QImage before = Screen(window_);
  try {
    TWindowFrame::Scope tick(*frame_);
    // Without the label's own update, as the stopwatch sets its text.
    label_->setAttribute(Qt::WA_UpdatesDisabled, true);
    label_->setText(QStringLiteral("99,99"));
    label_->setAttribute(Qt::WA_UpdatesDisabled, false);
    QVERIFY(frame_->Paint(QRegion(label_->geometry())));
    throw std::runtime_error("in the tick");
  } catch (const std::runtime_error&) {
  }
  QCOMPARE(Screen(window_), before);  // nothing painted yet
  QTRY_COMPARE(Screen(window_), Rendered(window_));
  QVERIFY(Screen(window_) != before);
}

QTEST_MAIN(TestWindowFrame)

#include "test_window_frame.moc"
