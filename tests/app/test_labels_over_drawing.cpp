// The labels over the drawing area never hide what a run tick draws: with r = 0,25 the cross's
// weights pass under the empty lower-right corner of the information label Label53 early in a
// fall, and the screen (the window's backing store) must show every pixel of the weight there as
// the drawing area's canvas holds it.

#include <QBackingStore>
#include <QLineEdit>
#include <QTest>
#include <algorithm>

#include "run_test_support.h"
#include "toolkit/paint_box.h"
#include "toolkit/ttimer.h"

class TestLabelsOverDrawing : public QObject {
  Q_OBJECT

 private slots:
  void topWeightShowsUnderTheInformationLabel();
};

void TestLabelsOverDrawing::topWeightShowsUnderTheInformationLabel() {
  QWidget* hint = Form1->findChild<QWidget*>(QStringLiteral("Label53"));
  QVERIFY(hint != nullptr);
  Form1->ParamEdit[1]->setText(QStringLiteral("0,25"));
  Form1->BitBtn1Click();
  QVERIFY(Form1->State.Running);
  // The ticks are given here one by one, each painted and shown at once as the timer's would be.
  Form1->Timer1->SetEnabled(false);

  // The weight nearest the top, as its corners were drawn.
  auto topWeight = [] {
    QRect best;
    for (int w = 1; w <= 4; ++w) {
      QPolygon corners;
      for (int k = 1; k <= 4; ++k)
        corners << QPoint(Form1->Oberbek->WeightPoints[w][k].x,
                          Form1->Oberbek->WeightPoints[w][k].y);
      const QRect box = corners.boundingRect();
      if (best.isNull() || box.top() < best.top()) best = box;
    }
    return best;
  };
  // Early in the fall the weight that started on the left rises under the label's empty corner.
  const QRect corner(130, 73, 39, 8);
  int ticks = 0;
  while (!topWeight().intersects(corner) && ticks < 600) {
    Form1->Timer1Timer();
    ++ticks;
  }
  QVERIFY2(topWeight().intersects(corner), "the weight never reached the label's corner");
  QVERIFY(Form1->State.LoadPath < 0.1);
  QCoreApplication::processEvents();

  const QImage screen = static_cast<QImage*>(Form1->backingStore()->paintDevice())
                            ->copy()
                            .convertToFormat(QImage::Format_RGB32);
  const oberbeck::PixelCanvas& canvas = Form1->PaintBox1->Canvas();
  const QRect weight = topWeight().adjusted(-1, -1, 1, 1);
  int drawn = 0, hidden = 0, underLabel = 0;
  for (int y = weight.top(); y <= weight.bottom(); ++y) {
    for (int x = weight.left(); x <= weight.right(); ++x) {
      const oberbeck::Color color = canvas.Pixel(x, y);
      if (color != oberbeck::clBlack && color != oberbeck::clBlue) continue;
      ++drawn;
      underLabel += hint->geometry().contains(x, y);
      hidden += (screen.pixel(x, y) & 0xFFFFFF) != color;
    }
  }
  QVERIFY(underLabel > 0);
  QVERIFY(drawn >= 18 * 18 * 3 / 4);
  QCOMPARE(hidden, 0);

  Form1->BitBtn1Click();  // far from h: no dialog
  QVERIFY(!Form1->State.Running);
  Form1->ParamEdit[1]->clear();
}

int main(int argc, char** argv) {
  return runtest::RunWindowTests<TestLabelsOverDrawing>(argc, argv);
}

#include "test_labels_over_drawing.moc"
