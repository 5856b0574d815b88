// The main window as it opens: every fixed control at its place with its text, font and colours,
// the stacking of the controls, texts that fit their rectangles, the column numbers over the result
// columns, the ruler, the window's frame and the popup menu.

#include <QAbstractScrollArea>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "run_test_support.h"
#include "toolkit/label_factory.h"
#include "toolkit/look.h"
#include "toolkit/paint_box.h"
#include "toolkit/ttimer.h"

namespace {

const QColor kMoneyGreen(192, 220, 192);
const QColor kBlack(0, 0, 0);
const QColor kRed(255, 0, 0);
const QColor kLime(0, 255, 0);
const QColor kGreen(0, 128, 0);
const QColor kGray(128, 128, 128);

QString TextOf(QWidget* widget) {
  if (auto* label = qobject_cast<QLabel*>(widget)) return label->text();
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) return edit->text();
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) return button->text();
  if (auto* box = qobject_cast<QGroupBox*>(widget)) return box->title();
  return {};
}

QColor PixelAt(const QImage& image, int x, int y) {
  return QColor(image.pixel(x, y));
}

// The window as it is on the screen, one image pixel per window pixel.
QImage GrabWindow() {
  QImage image = Form1->grab().toImage();
  return image.devicePixelRatio() == 1 ? image : image.scaled(Form1->size());
}

// The indices in their parent's stacking order (back to front) of the named children.
QList<int> StackingIndices(QWidget* parent, const QStringList& names) {
  QList<int> indices;
  const QObjectList children = parent->children();
  for (const QString& name : names) {
    int index = -1;
    for (int i = 0; i < children.size(); ++i)
      if (children[i]->objectName() == name) index = i;
    indices << index;
  }
  return indices;
}

}  // namespace

class TestMainWindow : public QObject {
  Q_OBJECT

 private slots:
  void fixedControls_data();
  void fixedControls();
  void stackingOrder();
  void window();
  void textsFitTheirRectangles();
  void condensedAsTheWalkDownFrom99();
  void columnNumbersStandOverTheirColumns_data();
  void columnNumbersStandOverTheirColumns();
  void rulerShowsTheWindowBetweenItsTicks();
  void startButtonEmbossedWhileDisabled();
  void rightClickOpensThePopupMenu_data();
  void rightClickOpensThePopupMenu();
  void accessibleNames();
};

void TestMainWindow::fixedControls_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("parent");
  QTest::addColumn<QRect>("geometry");
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("pixelSize");
  QTest::addColumn<bool>("bold");
  QTest::addColumn<QColor>("color");       // invalid: the system's window text colour
  QTest::addColumn<QColor>("background");  // invalid: transparent or not a label

  const QColor text;  // clWindowText
  const QColor none;
  const QString form = QStringLiteral("Form1");
  const QString box = QStringLiteral("GroupBox1");
  auto row = [](const char* name, const QString& parent, QRect geometry, const QString& text,
                int pixelSize, bool bold, QColor color, QColor background) {
    QTest::newRow(name) << QString::fromLatin1(name) << parent << geometry << text << pixelSize
                        << bold << color << background;
  };

  // Left side.
  row("Label51", form, {16, 448, 121, 16}, QStringLiteral("СЕКУНДОМЕР"), 13, false, kRed, kBlack);
  row("Label2", form, {16, 464, 121, 33}, QStringLiteral("0,00"), 27, false, kLime, kBlack);
  row("BitBtn1", form, {16, 496, 121, 33}, QStringLiteral("Пуск"), 16, true, none, none);
  // Over the drawing area the labels draw only their text: the turning cross shows around it.
  row("Label52", form, {16, 0, 140, 20}, QStringLiteral("Маятник Обербека"), 16, false, kGray,
      none);
  row("Label54", form, {32, 24, 104, 16}, QStringLiteral("крестовина и груз"), 13, false, kGray,
      none);
  row("Label53", form, {8, 40, 161, 41}, QStringLiteral("Нажмите «Пуск», а на отметке h — «Стоп»."),
      13, false, kGray, none);

  // Table 1.
  const QString measured = QStringLiteral("Измеряемые параметры");
  const QString number = QStringLiteral("№ измерения");
  const QString columns =
      QStringLiteral("        1           2           3          4            5");
  row("Label5", form, {439, 8, 338, 49},
      QStringLiteral("Таблица 1 - Экспериментальная зависимость времени падения груза от момента "
                     "инерции привесок."),
      13, true, text, kMoneyGreen);
  row("Label6", form, {448, 64, 89, 33}, measured, 13, false, text, kMoneyGreen);
  row("Label14", form, {636, 64, 89, 16}, number, 13, false, text, kMoneyGreen);
  row("Label19", form, {568, 80, 191, 16}, columns, 13, false, text, kMoneyGreen);
  const char* rLabels[] = {"Label7", "Label8", "Label9", "Label10", "Label11"};
  const char* rSubscripts[] = {"Label17", "Label16", "Label15", "Label13", "Label12"};
  const char* tLabels1[] = {"Label18", "Label20", "Label21", "Label22", "Label23"};
  for (int k = 0; k < 5; ++k) {
    const int top = 104 + 24 * k;
    row(rLabels[k], form, {464, top, 26, 20}, QStringLiteral("r   ="), 16, false, text,
        kMoneyGreen);
    row(rSubscripts[k], form, {470, top + 8, 6, 13}, QString::number(k + 1), 11, false, text,
        kMoneyGreen);
    row(tLabels1[k], form, {552, top, 21, 20}, QStringLiteral("t, c"), 16, false, text,
        kMoneyGreen);
  }

  // Table 2.
  row("Label3", form, {439, 232, 338, 49},
      QStringLiteral("Таблица 2 - Экспериментальная зависимость времени падения груза от его "
                     "массы."),
      13, true, text, kMoneyGreen);
  row("Label4", form, {448, 288, 89, 33}, measured, 13, false, text, kMoneyGreen);
  row("Label40", form, {636, 288, 89, 16}, number, 13, false, text, kMoneyGreen);
  row("Label39", form, {568, 304, 191, 16}, columns, 13, false, text, kMoneyGreen);
  const char* mLabels[] = {"Label28", "Label27", "Label26", "Label25", "Label24"};
  const char* mSubscripts[] = {"Label33", "Label32", "Label31", "Label30", "Label29"};
  const char* tLabels2[] = {"Label34", "Label35", "Label36", "Label37", "Label38"};
  for (int k = 0; k < 5; ++k) {
    const int top = 328 + 24 * k;
    row(mLabels[k], form, {456, top, 34, 20}, QStringLiteral("m   ="), 16, false, text,
        kMoneyGreen);
    row(mSubscripts[k], form, {470, top + 8, 6, 13}, QString::number(k + 1), 11, false, text,
        kMoneyGreen);
    row(tLabels2[k], form, {552, top, 21, 20}, QStringLiteral("t, c"), 16, false, text,
        kMoneyGreen);
  }

  // The note box and its contents, in its own coordinates.
  row("GroupBox1", form, {440, 456, 345, 81}, QStringLiteral("Примечание"), 16, true, none, none);
  row("Label41", box, {8, 18, 75, 20}, QStringLiteral("m  = 0,2 кг"), 16, false, text, none);
  row("Label42", box, {22, 26, 6, 13}, QStringLiteral("0"), 11, false, text, kMoneyGreen);
  row("Label44", box, {8, 40, 66, 20}, QStringLiteral("l = 0,02 м"), 16, false, text, none);
  row("Label43", box, {8, 61, 72, 20}, QStringLiteral("d = 0,02 м"), 16, false, text, kMoneyGreen);
  row("Label46", box, {112, 16, 84, 20}, QStringLiteral("R = 0,025 м"), 16, false, text,
      kMoneyGreen);
  row("Label47", box, {120, 48, 22, 20}, QStringLiteral("h ="), 16, false, text, kMoneyGreen);
  row("Edit61", box, {144, 46, 41, 28}, QStringLiteral("0,40"), 16, false, none, none);
  row("Label48", box, {184, 48, 11, 20}, QStringLiteral("м"), 16, false, text, kMoneyGreen);
  row("Label1", box, {229, 16, 26, 20}, QStringLiteral("m ="), 16, false, text, kMoneyGreen);
  row("Edit8", box, {256, 12, 65, 28}, QStringLiteral("0,050"), 16, false, none, none);
  row("Label49", box, {320, 16, 15, 20}, QStringLiteral("кг"), 16, false, text, kMoneyGreen);
  row("Label45", box, {232, 48, 22, 20}, QStringLiteral("r  ="), 16, false, text, kMoneyGreen);
  row("Edit9", box, {256, 44, 65, 28}, QStringLiteral("0,17"), 16, false, none, none);
  row("Label50", box, {320, 48, 11, 20}, QStringLiteral("м"), 16, false, text, kMoneyGreen);

  // Pictures and bevels have no text (pixel size 0: no font to check).
  row("PaintBox1", form, {0, 0, 369, 537}, {}, 0, false, none, none);
  row("Image1", form, {368, 0, 49, 513}, {}, 0, false, none, none);
  row("Bevel1", form, {432, 0, 9, 537}, {}, 0, false, none, none);
  row("Bevel2", box, {105, 24, 7, 49}, {}, 0, false, none, none);
  row("Bevel3", box, {214, 24, 7, 49}, {}, 0, false, none, none);
}

void TestMainWindow::fixedControls() {
  QFETCH(QString, name);
  QFETCH(QString, parent);
  QFETCH(QRect, geometry);
  QFETCH(QString, text);
  QFETCH(int, pixelSize);
  QFETCH(bool, bold);
  QFETCH(QColor, color);
  QFETCH(QColor, background);

  QWidget* widget = Form1->findChild<QWidget*>(name);
  QVERIFY2(widget != nullptr, qPrintable(name));
  QCOMPARE(widget->parentWidget()->objectName(), parent);
  QCOMPARE(widget->geometry(), geometry);
  QCOMPARE(TextOf(widget), text);
  if (pixelSize == 0) return;
  QCOMPARE(widget->font().pixelSize(), pixelSize);
  QCOMPARE(widget->font().bold(), bold);

  auto* label = qobject_cast<QLabel*>(widget);
  if (label == nullptr || name == QLatin1String("Image1")) return;
  const QColor windowText = QApplication::palette().color(QPalette::WindowText);
  QCOMPARE(label->palette().color(QPalette::WindowText), color.isValid() ? color : windowText);
  // Opaque labels fill their rectangle with their background; transparent ones do not.
  QCOMPARE(label->autoFillBackground(), background.isValid());
  if (background.isValid()) QCOMPARE(label->palette().color(QPalette::Window), background);
  // Left-aligned unless centred, at the top of the rectangle.
  const bool centred = name == QLatin1String("Label51") || name == QLatin1String("Label2") ||
                       name == QLatin1String("Label6") || name == QLatin1String("Label4");
  QCOMPARE(label->alignment(), (centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
  const bool wrapped = name == QLatin1String("Label5") || name == QLatin1String("Label3") ||
                       name == QLatin1String("Label6") || name == QLatin1String("Label4") ||
                       name == QLatin1String("Label53");
  QCOMPARE(label->wordWrap(), wrapped);
}

void TestMainWindow::stackingOrder() {
  const QStringList windowOrder = {
      "Bevel1",     "Label5",   "Label6",   "Label19", "Label14", "Label7",    "Label8",
      "Label9",     "Label10",  "Label11",  "Label12", "Label13", "Label15",   "Label16",
      "Label17",    "Label18",  "Label20",  "Label21", "Label22", "Label23",   "Label3",
      "Label4",     "Label24",  "Label25",  "Label26", "Label27", "Label28",   "Label29",
      "Label30",    "Label31",  "Label32",  "Label34", "Label35", "Label36",   "Label37",
      "Label38",    "Label39",  "Label40",  "Label33", "Image1",  "Label51",   "Label2",
      "PaintBox1",  "Label52",  "Label53",  "Label54", "BitBtn1", "GroupBox1", "flag_y1",
      "ParamEdit1", "tab_t1_1", "tab_t10_5"};
  const QList<int> indices = StackingIndices(Form1, windowOrder);
  for (int i = 0; i < indices.size(); ++i) QVERIFY2(indices[i] >= 0, qPrintable(windowOrder[i]));
  for (int i = 1; i < indices.size(); ++i)
    QVERIFY2(indices[i - 1] < indices[i],
             qPrintable(windowOrder[i - 1] + " below " + windowOrder[i]));

  const QStringList boxOrder = {"Label41", "Label42", "Label43", "Label44", "Label46", "Label47",
                                "Label1",  "Label45", "Label48", "Bevel2",  "Label49", "Label50",
                                "Bevel3",  "Edit61",  "Edit8",   "Edit9"};
  const QList<int> boxIndices = StackingIndices(Form1->GroupBox1, boxOrder);
  for (int i = 1; i < boxIndices.size(); ++i)
    QVERIFY2(boxIndices[i - 1] >= 0 && boxIndices[i - 1] < boxIndices[i],
             qPrintable(boxOrder[i - 1] + " below " + boxOrder[i]));

  // On the screen the stopwatch lies under the drawing area, whose background lets it show.
  const QImage shot = GrabWindow();
  QCOMPARE(PixelAt(shot, 20, 470), kBlack);
}

void TestMainWindow::window() {
  // The first control in tab order has the focus when the window opens.
  Form1->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(Form1));
  QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Form1->BitBtn1));

  QCOMPARE(Form1->size(), QSize(788, 536));
  QCOMPARE(
      Form1->windowTitle(),
      QStringLiteral(
          ".:Kel:. Изучение динамики поступательного и вращательного движения твердого тела."));
  QCOMPARE(QApplication::applicationName(), QStringLiteral("Лабораторная работа №1.3"));
  // The display name would be appended to every window's caption.
  QCOMPARE(QGuiApplication::applicationDisplayName(), QApplication::applicationName());
  const Qt::WindowFlags flags = Form1->windowFlags();
  QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
  QVERIFY(flags & Qt::WindowMinimizeButtonHint);
  QVERIFY(flags & Qt::WindowCloseButtonHint);
  QVERIFY(flags & Qt::WindowSystemMenuHint);
  QVERIFY(flags & Qt::WindowTitleHint);
  QCOMPARE(Form1->palette().color(QPalette::Window), kMoneyGreen);
  QVERIFY(Form1->autoFillBackground());
  QCOMPARE(Form1->font().pixelSize(), 13);
  QVERIFY(!Form1->windowIcon().isNull());
  QCOMPARE(Form1->windowIcon().pixmap(32, 32).size(), QSize(32, 32));

  // Made smaller, the window clips its contents: no layout, no scrolling area, controls stay put.
  QVERIFY(Form1->layout() == nullptr);
  QVERIFY(
      Form1->findChildren<QAbstractScrollArea*>(QString(), Qt::FindDirectChildrenOnly).isEmpty());
  Form1->resize(400, 300);
  QTRY_COMPARE(Form1->size(), QSize(400, 300));
  QCOMPARE(Form1->GroupBox1->geometry(), QRect(440, 456, 345, 81));
  QCOMPARE(Form1->grab().size(), QSize(400, 300));
  Form1->resize(788, 536);
  QTRY_COMPARE(Form1->size(), QSize(788, 536));

  // The timers are off; the run timer asks for 2 ms, the hold timer keeps the default 1000 ms.
  QVERIFY(!Form1->Timer1->Enabled());
  QVERIFY(!Form1->Timer2->Enabled());
  QCOMPARE(Form1->Timer1->Interval(), 2u);
  QCOMPARE(Form1->Timer2->Interval(), 1000u);
  QVERIFY(Form1->BitBtn1->isEnabled());
}

void TestMainWindow::textsFitTheirRectangles() {
  int checked = 0;
  for (QLabel* label : Form1->findChildren<QLabel*>()) {
    if (label->text().isEmpty() || label->window() != Form1) continue;
    const QFontMetricsF metrics(label->font());
    const QString what = label->objectName() + ": " + label->text();
    if (label->wordWrap()) {
      // Every wrapped line lies inside the fixed rectangle.
      const QRectF lines = metrics.boundingRect(
          QRectF(0, 0, label->width(), 1000), Qt::TextWordWrap | label->alignment(), label->text());
      QVERIFY2(lines.height() <= label->height(), qPrintable(what));
      QVERIFY2(lines.width() <= label->width(), qPrintable(what));
      QVERIFY2(lines.height() >= 2 * metrics.height(), qPrintable(what + " (not wrapped)"));
    } else {
      QVERIFY2(metrics.horizontalAdvance(label->text()) <= label->width() + 0.5, qPrintable(what));
      QVERIFY2(metrics.height() <= label->height(), qPrintable(what));
    }
    ++checked;
  }
  QCOMPARE(checked, 54);  // every label with a text, the stopwatch included

  // The three-line heading keeps all its lines.
  auto* heading = Form1->findChild<QLabel*>(QStringLiteral("Label5"));
  const QFontMetricsF metrics(heading->font());
  QVERIFY(
      metrics.boundingRect(QRectF(0, 0, 338, 1000), Qt::TextWordWrap, heading->text()).height() >
      2 * metrics.lineSpacing());
}

// The stretch each label was given is the one the plain walk finds: its own width when the text
// fits, otherwise the first of 99, 98, ... 50 percent at which it fits (50 when none does).
void TestMainWindow::condensedAsTheWalkDownFrom99() {
  int condensed = 0;
  for (QLabel* label : Form1->findChildren<QLabel*>()) {
    const QString name = label->objectName();
    if (label->text().isEmpty() || name == "Label19" || name == "Label39") continue;  // spread
    const QFont given = label->font();
    QFont font = given;
    font.setStretch(QFont::AnyStretch);
    label->setFont(font);
    int expected = QFont::AnyStretch;
    for (int stretch = 99; stretch >= 50 && !TextFits(label); --stretch) {
      font.setStretch(stretch);
      label->setFont(font);
      expected = stretch;
    }
    label->setFont(given);
    QVERIFY2(given.stretch() == expected,
             qPrintable(QStringLiteral("%1 \"%2\": stretch %3, the walk gives %4")
                            .arg(name, label->text())
                            .arg(given.stretch())
                            .arg(expected)));
    condensed += expected != QFont::AnyStretch;
  }
  // Most labels of the bench are condensed; were none, this would compare nothing of the search.
  // (The Windows build's offscreen platform measures the same font through Qt's own FreeType font
  // database, and only a few labels need condensing there.)
#ifdef Q_OS_WIN
  QVERIFY2(condensed > 0, qPrintable(QString::number(condensed)));
#else
  QVERIFY2(condensed >= 20, qPrintable(QString::number(condensed)));
#endif
}

void TestMainWindow::columnNumbersStandOverTheirColumns_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<int>("firstCellRow");
  QTest::newRow("table 1") << QStringLiteral("Label19") << 1;
  QTest::newRow("table 2") << QStringLiteral("Label39") << 6;
}

void TestMainWindow::columnNumbersStandOverTheirColumns() {
  QFETCH(QString, name);
  QFETCH(int, firstCellRow);
  auto* label = Form1->findChild<QLabel*>(name);
  QVERIFY(label != nullptr);
  const QString text = label->text();
  const QFontMetricsF metrics(label->font());
  QVERIFY2(qAbs(metrics.horizontalAdvance(text) - 191) <= 0.5,
           qPrintable(QString::number(metrics.horizontalAdvance(text))));

  // Measured: each digit's extent lies within its result column.
  for (int j = 1; j <= 5; ++j) {
    const int index = text.indexOf(QString::number(j));
    const qreal left = label->x() + metrics.horizontalAdvance(text.left(index));
    const qreal right = left + metrics.horizontalAdvance(text.mid(index, 1));
    const int columnLeft = Form1->tab_t[firstCellRow][j]->x();
    QVERIFY2(left >= columnLeft && right <= columnLeft + 41,
             qPrintable(QStringLiteral("digit %1 at %2..%3, column %4..%5")
                            .arg(j)
                            .arg(left)
                            .arg(right)
                            .arg(columnLeft)
                            .arg(columnLeft + 41)));
  }

  // Drawn: the dark pixels of the label fall into five groups, one inside each column.
  const QImage shot = GrabWindow();
  QList<int> inColumn(6, 0);
  for (int x = label->x(); x < label->x() + label->width(); ++x) {
    bool ink = false;
    for (int y = label->y(); y < label->y() + label->height(); ++y)
      ink = ink || QColor(shot.pixel(x, y)).lightness() < 120;
    if (!ink) continue;
    const int column = (x - 575) / 41 + 1;
    QVERIFY2(x >= 575 && column <= 5, qPrintable(QStringLiteral("ink at x = %1").arg(x)));
    ++inColumn[column];
  }
  for (int j = 1; j <= 5; ++j) QVERIFY2(inColumn[j] > 0, qPrintable(QString::number(j)));
}

void TestMainWindow::rulerShowsTheWindowBetweenItsTicks() {
  auto* image = Form1->findChild<QLabel*>(QStringLiteral("Image1"));
  QCOMPARE(image->pixmap().size(), QSize(50, 508));
  QVERIFY(image->pixmap().hasAlphaChannel());
  QCOMPARE(image->alignment(), Qt::AlignLeft | Qt::AlignTop);

  const QImage shot = GrabWindow();
  QCOMPARE(PixelAt(shot, 368, 200), kBlack);       // frame, left
  QCOMPARE(PixelAt(shot, 416, 200), kBlack);       // frame, right
  QCOMPARE(PixelAt(shot, 400, 506), kBlack);       // base line
  QCOMPARE(PixelAt(shot, 369, 98), kGreen);        // long tick 10, first column
  QCOMPARE(PixelAt(shot, 399, 498), kGreen);       // long tick 50, last column
  QCOMPARE(PixelAt(shot, 383, 103), kGreen);       // short tick
  QCOMPARE(PixelAt(shot, 390, 100), kMoneyGreen);  // the window between the ticks
  QCOMPARE(PixelAt(shot, 417, 200), kMoneyGreen);  // the picture's white last column is cut off
  QCOMPARE(PixelAt(shot, 380, 510), kMoneyGreen);  // below the picture
}

void TestMainWindow::startButtonEmbossedWhileDisabled() {
  auto countColour = [](const QImage& image, const QColor& colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) count += QColor(image.pixel(x, y)) == colour;
    return count;
  };
  QPushButton* button = Form1->BitBtn1;
  const QImage enabled = button->grab().toImage();
  QVERIFY(countColour(enabled, kGreen) > 20);

  button->setEnabled(false);
  const QImage disabled = button->grab().toImage();
  button->setEnabled(true);
  QCOMPARE(countColour(disabled, kGreen), 0);
  // The caption in the shadow colour, with its highlight copy one pixel down and right showing
  // where the shadow copy does not cover it.
  const QColor shadow = button->palette().color(QPalette::Disabled, QPalette::Dark);
  const QColor light = button->palette().color(QPalette::Disabled, QPalette::Light);
  QVERIFY(countColour(disabled, shadow) > 20);
  int embossed = 0;
  for (int y = 4; y < disabled.height() - 4; ++y)
    for (int x = 20; x < disabled.width() - 20; ++x)
      embossed += QColor(disabled.pixel(x, y)).lightness() < 230 &&
                  QColor(disabled.pixel(x + 1, y + 1)) == light;
  QVERIFY2(embossed > 10, qPrintable(QString::number(embossed)));
}

void TestMainWindow::rightClickOpensThePopupMenu_data() {
  QTest::addColumn<QPoint>("where");
  QTest::newRow("on the drawing area") << QPoint(100, 400);
  QTest::newRow("on a heading") << QPoint(500, 20);
  QTest::newRow("on a row switch") << QPoint(448, 114);
  QTest::newRow("on the note box") << QPoint(460, 470);
}

void TestMainWindow::rightClickOpensThePopupMenu() {
  QFETCH(QPoint, where);
  QMenu* menu = Form1->PopupMenu1;
  QVERIFY(!menu->isVisible());
  QWidget* target = Form1->childAt(where);
  QVERIFY(target != nullptr);
  QContextMenuEvent event(QContextMenuEvent::Mouse, target->mapFrom(Form1, where),
                          Form1->mapToGlobal(where));
  QApplication::sendEvent(target, &event);
  QTRY_VERIFY(menu->isVisible());
  // The save command first and unchanged, then the two commands of the processing, and after a
  // separator the sound cue's switch.
  QCOMPARE(menu->actions().size(), 5);
  QVERIFY(menu->actions()[3]->isSeparator());
  QCOMPARE(menu->actions()[4], Form1->SoundCueItem);
  QCOMPARE(menu->actions()[0], Form1->N1);
  QCOMPARE(menu->actions()[1], Form1->N2);
  QCOMPARE(menu->actions()[2], Form1->N3);
  QCOMPARE(Form1->N1->text(), QStringLiteral("Сохранить результаты измерений в файл"));
  QCOMPARE(Form1->N2->text(), QStringLiteral("Открыть результаты…"));
  QCOMPARE(Form1->N3->text(), QStringLiteral("Обработка результатов…"));
  menu->hide();
  QTRY_VERIFY(!menu->isVisible());
}

void TestMainWindow::accessibleNames() {
  QCOMPARE(Form1->Label2->accessibleName(), QStringLiteral("Секундомер"));
  QCOMPARE(Form1->flag_y[3]->accessibleName(), QStringLiteral("Строка 3"));
  QCOMPARE(Form1->ParamEdit[2]->accessibleName(), QStringLiteral("r2"));
  QCOMPARE(Form1->ParamEdit[7]->accessibleName(), QStringLiteral("m2"));
  QCOMPARE(Form1->tab_t[2][4]->accessibleName(), QStringLiteral("t, строка 2, измерение 4"));
  QCOMPARE(Form1->BitBtn1->text(), QStringLiteral("Пуск"));
}

int main(int argc, char** argv) {
  return runtest::RunWindowTests<TestMainWindow>(argc, argv);
}

#include "test_main_window.moc"
