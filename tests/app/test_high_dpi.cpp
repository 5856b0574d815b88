// The main window at the scale factor that QT_SCALE_FACTOR sets (ctest runs this program at 1, 1.5
// and 2): the whole window scales with its layout's proportions, the ruler and the load's marker
// stay sharp (exact colours, level with each other), clicks at a control's logical place land on
// that control, and every text stays inside its rectangle. Checked in device pixels on the grabbed
// window.

#include <QBackingStore>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTest>
#include <cmath>

#include "run_test_support.h"
#include "toolkit/paint_box.h"

namespace {

const QRgb kMoneyGreen = qRgb(192, 220, 192);
const QRgb kGreen = qRgb(0, 128, 0);
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kBlue = qRgb(0, 0, 255);
const QRgb kRed = qRgb(255, 0, 0);

// The factor this run is meant to have.
qreal WantedFactor() {
  bool ok = false;
  const qreal factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
  return ok ? factor : 1.0;
}

// The window as it is on the screen, in device pixels.
QImage Grab() {
  return Form1->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The device row or column in the middle of logical row or column `n`.
int Device(int n, qreal f) {
  return int(std::floor((n + 0.5) * f));
}

// Whether `lines` are the device rows of one sharp logical row `n`: one block of floor(f) or
// ceil(f) adjacent rows (as nearest-neighbour sampling gives) within the span of row n, give or
// take the one device row that the sampling may shift it by.
bool OneSharpRow(const QList<int>& lines, int n, qreal f) {
  if (lines.isEmpty()) return false;
  for (int k = 1; k < lines.size(); ++k)
    if (lines[k] != lines[k - 1] + 1) return false;
  const int count = int(lines.size());
  return (count == int(std::floor(f)) || count == int(std::ceil(f))) &&
         lines.first() >= int(std::floor(n * f)) - 1 && lines.last() <= int(std::ceil((n + 1) * f));
}

QString Rows(const QList<int>& lines) {
  QStringList texts;
  for (int line : lines) texts << QString::number(line);
  return texts.join(QLatin1Char(','));
}

QString Hex(QRgb rgb) {
  return QString::asprintf("#%06x", rgb & 0xFFFFFF);
}

// The longest run of `colour` in device row `y` between device columns `left` and `right`.
int LongestRun(const QImage& image, int y, int left, int right, QRgb colour) {
  int best = 0, run = 0;
  for (int x = left; x < right; ++x) {
    run = (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF) ? run + 1 : 0;
    best = qMax(best, run);
  }
  return best;
}

// The device rows between `top` and `bottom` (logical) in which a run of `colour` at least
// `length` logical pixels long lies between the logical columns `left` and `right`.
QList<int> RowsWithRun(const QImage& image, qreal f, int top, int bottom, int left, int right,
                       QRgb colour, int length) {
  QList<int> rows;
  for (int y = int(top * f); y < int(bottom * f); ++y)
    if (LongestRun(image, y, int(left * f), int(right * f), colour) >= int(length * f) - 1)
      rows << y;
  return rows;
}

// The ink of `text` drawn as a label draws it into `rect` (no clipping), as device pixel
// rectangle relative to the rectangle's top-left corner.
QRect InkOf(const QString& text, const QFont& font, const QSize& size, int flags, qreal f) {
  const int margin = 40;  // logical pixels around the rectangle, for ink that spills over
  QImage canvas(QSize(int((size.width() + 2 * margin) * f), int((size.height() + 2 * margin) * f)),
                QImage::Format_ARGB32_Premultiplied);
  canvas.setDevicePixelRatio(f);
  canvas.fill(Qt::transparent);
  {
    QPainter painter(&canvas);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(QPoint(margin, margin), size), flags | Qt::TextDontClip, text);
  }
  QRect ink;
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = 0; x < canvas.width(); ++x)
      if (qAlpha(canvas.pixel(x, y)) > 0) ink |= QRect(x, y, 1, 1);
  return ink.translated(-int(margin * f), -int(margin * f));
}

}  // namespace

class TestHighDpi : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void windowScalesAsAWhole_data();
  void windowScalesAsAWhole();
  void rulerAndMarkerAreSharp_data();
  void rulerAndMarkerAreSharp();
  void markerLevelWithTheTick();
  void columnNumbersStayOverTheirColumns();
  void clicksLandOnTheirControls_data();
  void clicksLandOnTheirControls();
  void textsStayInsideTheirRectangles();
  void drawingAreaShowsItsCanvasDuringARun();

 private:
  qreal f = 1;
  QImage shot;
};

void TestHighDpi::initTestCase() {
  f = WantedFactor();
  // The factor is in effect: otherwise this run would check the plain window again.
  QCOMPARE(Form1->devicePixelRatio(), f);
  Form1->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(Form1));
  shot = Grab();
  QCOMPARE(Form1->grab().devicePixelRatio(), f);
}

void TestHighDpi::windowScalesAsAWhole_data() {
  // Landmarks of the layout: a logical point and the colour it has on the screen.
  QTest::addColumn<QPoint>("where");
  QTest::addColumn<QRgb>("colour");
  QTest::newRow("ruler frame, left") << QPoint(368, 300) << kBlack;
  QTest::newRow("ruler frame, right") << QPoint(416, 300) << kBlack;
  QTest::newRow("ruler base line") << QPoint(400, 506) << kBlack;
  QTest::newRow("window right of the frame") << QPoint(417, 300) << kMoneyGreen;
  QTest::newRow("window left of the frame") << QPoint(367, 300) << kMoneyGreen;
  QTest::newRow("stopwatch panel, top-left") << QPoint(16, 448) << kBlack;
  QTest::newRow("stopwatch panel, bottom-right") << QPoint(136, 494) << kBlack;
  QTest::newRow("left of the panel") << QPoint(15, 460) << kMoneyGreen;
  QTest::newRow("load outline, top-left") << QPoint(205, 90) << kBlue;
  QTest::newRow("load outline, bottom-right") << QPoint(254, 105) << kBlue;
  QTest::newRow("load inside") << QPoint(230, 94) << kBlack;
  QTest::newRow("above the load") << QPoint(215, 89) << kMoneyGreen;
  QTest::newRow("selected cell (1, 1)") << QPoint(595, 116) << qRgb(166, 202, 240);
}

void TestHighDpi::windowScalesAsAWhole() {
  QFETCH(QPoint, where);
  QFETCH(QRgb, colour);
  QCOMPARE(shot.size(), QSize(qRound(788 * f), qRound(536 * f)));
  // The device pixel in the middle of the logical pixel has its colour.
  const int x = Device(where.x(), f);
  const int y = Device(where.y(), f);
  QVERIFY2((shot.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF),
           qPrintable(QStringLiteral("device (%1, %2): %3, expected %4")
                          .arg(x)
                          .arg(y)
                          .arg(Hex(shot.pixel(x, y)), Hex(colour))));
}

void TestHighDpi::rulerAndMarkerAreSharp_data() {
  QTest::addColumn<int>("row");  // logical
  QTest::addRow("long tick 10 and the marker") << 98;
  QTest::addRow("short tick between 10 and 11") << 103;
  QTest::addRow("long tick 50") << 498;
  QTest::addRow("short tick 0") << 3;
  QTest::addRow("long tick 1 and its digit") << 8;
}

void TestHighDpi::rulerAndMarkerAreSharp() {
  QFETCH(int, row);
  // Along the rows of a tick, one logical row above and below, the ruler has only its exact
  // colours, and the load (where it lies) only its own: no blended pixel from smoothing.
  const QSet<QRgb> ruler = {kMoneyGreen, kGreen, kBlack};
  const QSet<QRgb> load = {kMoneyGreen, kBlack, kBlue, kRed};
  for (int y = int((row - 1) * f); y < int((row + 2) * f); ++y) {
    for (int x = int(368 * f); x < int(417 * f); ++x)
      QVERIFY2(ruler.contains(shot.pixel(x, y) | 0xFF000000),
               qPrintable(
                   QStringLiteral("ruler (%1, %2): %3").arg(x).arg(y).arg(Hex(shot.pixel(x, y)))));
    for (int x = int(200 * f); x < int(260 * f); ++x)
      QVERIFY2(
          load.contains(shot.pixel(x, y) | 0xFF000000),
          qPrintable(QStringLiteral("load (%1, %2): %3").arg(x).arg(y).arg(Hex(shot.pixel(x, y)))));
  }
  // The tick is drawn whole and sharp: its full length in the device rows of its logical row.
  const int length = row % 10 == 8 ? 31 : 15;
  const QList<int> tickRows = RowsWithRun(shot, f, row - 1, row + 2, 369, 400, kGreen, length);
  QVERIFY2(OneSharpRow(tickRows, row, f), qPrintable(Rows(tickRows)));
}

void TestHighDpi::markerLevelWithTheTick() {
  // At rest the marker (48 pixels of red inside the load) lies on exactly the device rows of
  // long tick 10: the drawing area and the ruler scale alike.
  const QList<int> markerRows = RowsWithRun(shot, f, 94, 103, 205, 255, kRed, 48);
  const QList<int> tickRows = RowsWithRun(shot, f, 94, 103, 369, 400, kGreen, 31);
  QVERIFY2(OneSharpRow(markerRows, 98, f), qPrintable(Rows(markerRows)));
  QCOMPARE(tickRows, markerRows);
}

void TestHighDpi::columnNumbersStayOverTheirColumns() {
  // The dark pixels of the column numbers fall into five groups, one inside each result column.
  for (const char* name : {"Label19", "Label39"}) {
    auto* label = Form1->findChild<QLabel*>(QString::fromLatin1(name));
    QList<int> inColumn(6, 0);
    for (int x = int(label->x() * f); x < int((label->x() + label->width()) * f); ++x) {
      bool ink = false;
      for (int y = int(label->y() * f); y < int((label->y() + label->height()) * f); ++y)
        ink = ink || QColor(shot.pixel(x, y)).lightness() < 120;
      if (!ink) continue;
      const qreal logicalX = (x + 0.5) / f;
      const int column = int(std::floor((logicalX - 575) / 41)) + 1;
      QVERIFY2(logicalX >= 575 && column <= 5,
               qPrintable(QStringLiteral("%1: ink at device x = %2").arg(name).arg(x)));
      ++inColumn[column];
    }
    for (int j = 1; j <= 5; ++j)
      QVERIFY2(inColumn[j] > 0, qPrintable(QStringLiteral("%1: column %2").arg(name).arg(j)));
  }
}

void TestHighDpi::clicksLandOnTheirControls_data() {
  QTest::addColumn<int>("row");
  QTest::addColumn<int>("col");
  QTest::addColumn<QPoint>("offset");  // from the cell's top-left corner, logical
  for (const auto& [row, col] : {std::pair{1, 1}, {1, 5}, {3, 2}, {6, 4}, {10, 5}}) {
    QTest::addRow("cell (%d, %d), centre", row, col) << row << col << QPoint(20, 12);
    // One logical pixel inside its edges: not the neighbour's.
    QTest::addRow("cell (%d, %d), top-left", row, col) << row << col << QPoint(1, 1);
    QTest::addRow("cell (%d, %d), bottom-right", row, col) << row << col << QPoint(39, 22);
  }
}

void TestHighDpi::clicksLandOnTheirControls() {
  QFETCH(int, row);
  QFETCH(int, col);
  QFETCH(QPoint, offset);
  QWindow* window = Form1->windowHandle();
  // The row's switch, clicked at its logical centre, turns the row on; then the cell is clicked.
  QRadioButton* flag = Form1->flag_y[row];
  QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, flag->geometry().center());
  QVERIFY(flag->isChecked());
  QCOMPARE(int(Form1->Cursor.CurRow), row);
  QLineEdit* cell = Form1->tab_t[row][col];
  QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, cell->geometry().topLeft() + offset);
  QCOMPARE(int(Form1->Cursor.CurRow), row);
  QCOMPARE(int(Form1->Cursor.CurCol), col);
  // On the screen the cell is the sky-blue one, inside its frame.
  const QImage image = Grab();
  const QRect cellRect = cell->geometry();
  for (const QPoint& at : {cellRect.center(), cellRect.topLeft() + QPoint(5, 5),
                           cellRect.bottomRight() - QPoint(5, 5)})
    QCOMPARE(QColor(image.pixel(Device(at.x(), f), Device(at.y(), f))), QColor(166, 202, 240));
  Form1->TurnSwitchOn(1);
  Form1->Select_tab(1, 1);
}

void TestHighDpi::textsStayInsideTheirRectangles() {
  int checked = 0;
  auto check = [&](const QString& what, const QString& text, const QFont& font, const QSize& size,
                   int flags) {
    const QRect ink = InkOf(text, font, size, flags, f);
    const QRect box(0, 0, int(std::ceil(size.width() * f)), int(std::ceil(size.height() * f)));
    QVERIFY2(!ink.isEmpty(), qPrintable(what));
    QVERIFY2(box.contains(ink), qPrintable(QStringLiteral("%1: ink %2,%3 %4x%5 outside %6x%7")
                                               .arg(what)
                                               .arg(ink.x())
                                               .arg(ink.y())
                                               .arg(ink.width())
                                               .arg(ink.height())
                                               .arg(box.width())
                                               .arg(box.height())));
    ++checked;
  };
  for (QLabel* label : Form1->findChildren<QLabel*>()) {
    if (label->text().isEmpty() || label->window() != Form1) continue;
    const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
    check(label->objectName(), label->text(), label->font(), label->contentsRect().size(), flags);
  }
  // The start button's captions, inside the button's bevel.
  for (const QString& caption : {QStringLiteral("Пуск"), QStringLiteral("Стоп")})
    check(caption, caption, Form1->BitBtn1->font(), Form1->BitBtn1->size() - QSize(4, 4),
          Qt::AlignCenter);
  QCOMPARE(checked, 56);  // 54 labels with a text and two captions
}

void TestHighDpi::drawingAreaShowsItsCanvasDuringARun() {
  // During a run the drawing area is painted in parts, each shown at once. What the screen then
  // shows (the window's backing store, in device pixels) must be the drawing area's canvas pixel
  // for pixel: every device pixel has the colour of a canvas pixel that it overlaps, so no seam,
  // blend or stale device pixel is left where a part's edge falls between device pixels.
  const oberbeck::PixelCanvas& canvas = Form1->PaintBox1->Canvas();
  auto compare = [&](const char* when) {
    QCoreApplication::processEvents();
    // The backing store of a raster window is an image in device pixels.
    QPaintDevice* device = Form1->backingStore()->paintDevice();
    QCOMPARE(device->devType(), int(QInternal::Image));
    const QImage screen =
        static_cast<QImage*>(device)->copy().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(screen.size(), QSize(qRound(788 * f), qRound(536 * f)));
    // The logical pixels that device pixel d overlaps.
    auto overlapped = [this](int d) {
      QList<int> logical{int(std::floor(d / f))};
      const int last = int(std::ceil((d + 1) / f)) - 1;
      if (last != logical.first()) logical << last;
      return logical;
    };
    int wrong = 0;
    QString first;
    // Above the stopwatch, left of the ruler, and not under the information labels, which show
    // through the drawing area's background.
    for (int y = 0; y < int(440 * f); ++y) {
      for (int x = 0; x < int(368 * f); ++x) {
        if (x < int(170 * f) && y < int(82 * f)) continue;
        const QRgb shown = screen.pixel(x, y) & 0xFFFFFF;
        bool matches = false;
        for (int ly : overlapped(y))
          for (int lx : overlapped(x))
            matches = matches || (lx < 368 && ly < 440 && canvas.Pixel(lx, ly) == shown);
        if (!matches && wrong++ == 0)
          first = QStringLiteral("device (%1, %2) %3").arg(x).arg(y).arg(Hex(shown));
      }
    }
    QVERIFY2(wrong == 0, qPrintable(QStringLiteral("%1: %2 device pixels wrong, first %3")
                                        .arg(QLatin1String(when))
                                        .arg(wrong)
                                        .arg(first)));
  };
  Form1->ParamEdit[1]->setText(QStringLiteral("0,1"));
  Form1->BitBtn1Click();
  QVERIFY(Form1->State.Running);
  QTRY_VERIFY(Form1->State.ClockTime >= 1.2);
  Form1->BitBtn1Click();  // far from h: no dialog
  QVERIFY(!Form1->State.Running);
  compare("after the fall");
  QTRY_VERIFY_WITH_TIMEOUT(Form1->BitBtn1->isEnabled(), 15000);
  compare("after the return");
  Form1->ParamEdit[1]->clear();
}

int main(int argc, char** argv) {
  return runtest::RunWindowTests<TestHighDpi>(argc, argv);
}

#include "test_high_dpi.moc"
