// The processing windows on the screens a class uses: a projector's 1024 x 768, a laptop's
// 1366 x 768 and 1920 x 1080 at scale 1,5. The screen is the offscreen platform's, of the size
// OBERBECK_SCREEN names ("1024x768" unless set); at each, the window opens within the screen's
// available area, and the tables, the fits, both plots (their titles and axes' labels whole) and
// the buttons are all in view.

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QDir>
#include <QFile>
#include <QGraphicsTextItem>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "../core/results/honest_report.h"
#include "results/group_summary.h"
#include "results/group_window.h"
#include "results/results_window.h"
#include "startup/application.h"

using oberbeck::testing_reports::Honest;

namespace {

// Every visible child lies inside the window's rectangle.
void AllInView(QWidget* window) {
  const QRect inside = window->rect();
  for (QWidget* child : window->findChildren<QWidget*>()) {
    if (!child->isVisibleTo(window) || child->isWindow()) continue;
    const QRect at(child->mapTo(window, QPoint(0, 0)), child->size());
    QVERIFY2(inside.contains(at), qPrintable(child->objectName() + QStringLiteral(" ") +
                                             child->metaObject()->className()));
  }
}

// The window's frame fits the screen's available area, the window placed at its top left.
void FitsTheScreen(QWidget* window) {
  const QRect available = window->screen()->availableGeometry();
  QVERIFY2(window->width() <= available.width() && window->height() <= available.height(),
           qPrintable(QStringLiteral("%1 x %2 on %3 x %4")
                          .arg(window->width())
                          .arg(window->height())
                          .arg(available.width())
                          .arg(available.height())));
}

}  // namespace

class TestScreens : public QObject {
  Q_OBJECT

 private slots:
  void processingWindowShowsEverything();
  void groupWindowFits();
};

void TestScreens::processingWindowShowsEverything() {
  oberbeck::ReportTexts texts = Honest(0);
  texts.Cell[1][2] = texts.Cell[6][2] = "1,00";  // a flagged reading in each table: four entries
  ::ResultsWindow window([texts] { return texts; }, QStringLiteral("Отчёт: ivanov.html"),
                         QStringLiteral("ivanov.html"));
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  (void)window.grab();  // laid out and painted
  FitsTheScreen(&window);
  AllInView(&window);
  // The fits' table whole, four rows of the rows' table at least.
  QVERIFY(window.FitsView()->width() >= window.FitsView()->horizontalHeader()->length());
  QVERIFY(window.RowsView()->viewport()->height() >=
          4 * window.RowsView()->verticalHeader()->defaultSectionSize());
  // The plots: no text cut, every text inside its view.
  for (QChartView* view : {window.DynamicsChart(), window.SteinerChart()}) {
    QVERIFY(view->width() >= 280 && view->height() >= 200);
    const QRectF shown = view->mapToScene(view->viewport()->rect()).boundingRect();
    int texts = 0;
    for (QGraphicsItem* item : view->scene()->items()) {
      auto* text = dynamic_cast<QGraphicsTextItem*>(item);
      if (text == nullptr || !text->isVisible() || text->toPlainText().isEmpty()) continue;
      ++texts;
      QVERIFY2(!text->toPlainText().contains(QChar(0x2026)) &&
                   !text->toPlainText().contains(QStringLiteral("...")),
               qPrintable(text->toPlainText()));
      QVERIFY2(shown.contains(text->sceneBoundingRect()), qPrintable(text->toPlainText()));
    }
    QVERIFY(texts > 10);
  }
  for (QLabel* label : window.findChildren<QLabel*>()) {
    if (label->isVisible() && !label->wordWrap())
      QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->text()));
  }
  for (QPushButton* button : window.findChildren<QPushButton*>())
    QVERIFY2(button->width() >= button->sizeHint().width(), qPrintable(button->text()));
}

void TestScreens::groupWindowFits() {
  std::vector<oberbeck::results::ReportSummary> group;
  for (const int shift : {0, 3, -3})
    group.push_back(oberbeck::results::SummariseReport("ivanov.html", Honest(shift)));
  oberbeck::results::FindCopiedRows(group);
  GroupWindow window(std::move(group), QStringLiteral("Отчётов: 3"));
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  (void)window.grab();
  FitsTheScreen(&window);
  AllInView(&window);
  for (QPushButton* button : window.findChildren<QPushButton*>())
    QVERIFY2(button->width() >= button->sizeHint().width(), qPrintable(button->text()));
}

int main(int argc, char** argv) {
  // The screen: the offscreen platform's configuration file, written for the size asked for. It is
  // named by a path relative to the working directory: the platform's arguments are split at ':',
  // which a Windows drive letter would bring.
  QTemporaryDir dir(QStringLiteral("screens-XXXXXX"));
  const QByteArray size = qEnvironmentVariableIsEmpty("OBERBECK_SCREEN")
                              ? QByteArray("1024x768")
                              : qgetenv("OBERBECK_SCREEN");
  const QList<QByteArray> sides = size.split('x');
  if (sides.size() != 2) return 2;
  const QString config = dir.filePath(QStringLiteral("screen.json"));
  {
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly)) return 2;
    file.write("{\"screens\": [{\"name\": \"screen\", \"x\": 0, \"y\": 0, \"width\": " + sides[0] +
               ", \"height\": " + sides[1] + ", \"logicalDpi\": 96, \"logicalBaseDpi\": 96}]}");
  }
  qputenv("QT_QPA_PLATFORM",
          "offscreen:configfile=" + QFile::encodeName(QDir::current().relativeFilePath(config)));
  TApplication app(argc, argv);
  TestScreens test;
  return QTest::qExec(&test, argc, argv);
}

#include "test_screens.moc"
