// The processing window as it shows the results, through the real main window: its plots' axes
// follow the data alone, the processed table keeps its selection through live updates, the legend
// tells the lines and points apart, a plot with the keyboard focus shows it, and at its minimum
// size nothing is cut.

#include <QChart>
#include <QChartView>
#include <QGraphicsTextItem>
#include <QHeaderView>
#include <QLabel>
#include <QLegend>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QValueAxis>

#include "results/results.h"
#include "results/results_model.h"
#include "results/results_window.h"
#include "results_test_support.h"
#include "run_test_support.h"

using namespace resultstest;

namespace {

// What an axis shows: its range, its ticks and their labels.
QString AxesOf(QChartView* view) {
  QStringList axes;
  for (QAbstractAxis* axis : view->chart()->axes()) {
    auto* value = qobject_cast<QValueAxis*>(axis);
    axes << QStringLiteral("%1..%2 /%3 %4")
                .arg(value->min())
                .arg(value->max())
                .arg(value->tickCount())
                .arg(value->labelFormat());
  }
  return axes.join(QStringLiteral("; "));
}

// The entries of the window's legend now shown: their texts, or the icons' names.
QStringList ShownLegend(::ResultsWindow* window, const QString& kind) {
  QStringList shown;
  for (QLabel* label : window->Legend()->findChildren<QLabel*>(kind))
    if (label->isVisibleTo(window))
      shown << (label->text().isEmpty() ? label->accessibleName() : label->text());
  return shown;
}

}  // namespace

class TestResultsWindow : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void cleanupTestCase();

  void axesDependOnlyOnTheData();
  void selectionSurvivesAnUpdate();
  void legendTellsTheSeriesApart();
  void focusedPlotShowsIt();
  void minimumSizeCutsNothing();
  void aTiePrintsAsInTheCsv();
  void eachMarkHasItsOwnReason();
};

void TestResultsWindow::initTestCase() {
  qApp->setQuitOnLastWindowClosed(false);
}

void TestResultsWindow::init() {
  ResetBench();
}

void TestResultsWindow::cleanupTestCase() {
  ResetBench();
}

// After any number of live updates the plots' axes are those a fresh window gives the same texts.
void TestResultsWindow::axesDependOnlyOnTheData() {
  ::ResultsWindow* window = OpenProcessing();
  QVERIFY(window != nullptr);
  oberbeck::ReportTexts texts = FilledTexts();
  for (const char* reading : {"9,99", "2,50", "5,00", "3,30", ""}) {
    if (*reading != '\0')
      texts.Cell[7][1] = reading;
    else
      texts = FilledTexts();  // and back to where a fresh window starts
    const int before = window->RecomputeCount();
    Form1->SetGridTexts(texts);
    QTRY_COMPARE(window->RecomputeCount(), before + 1);
  }
  ::ResultsWindow fresh([] { return FilledTexts(); }, QStringLiteral("fresh"));
  QCOMPARE(AxesOf(window->DynamicsChart()), AxesOf(fresh.DynamicsChart()));
  QCOMPARE(AxesOf(window->SteinerChart()), AxesOf(fresh.SteinerChart()));
}

// The processed table keeps its selection and scroll position while the grid changes its texts.
void TestResultsWindow::selectionSurvivesAnUpdate() {
  Form1->SetGridTexts(FilledTexts());
  ::ResultsWindow* window = OpenProcessing();
  QVERIFY(window != nullptr);
  window->resize(900, 500);  // the rows' table shorter than its ten rows: it scrolls
  QTableView* view = window->RowsView();
  const QModelIndex chosen = window->RowsModel()->index(8, RowsModel::kMoment);
  view->setCurrentIndex(chosen);
  view->scrollTo(chosen, QAbstractItemView::PositionAtTop);
  const int scrolled = view->verticalScrollBar()->value();
  const int across = view->horizontalScrollBar()->value();
  const int before = window->RecomputeCount();
  Form1->SetCellText(9, 2, "2,22");
  QTRY_COMPARE(window->RecomputeCount(), before + 1);
  QVERIFY(window->RowsModel()
              ->index(8, RowsModel::kT1 + 1)
              .data()
              .toString()
              .startsWith(QStringLiteral("2,22")));
  QCOMPARE(view->currentIndex(), chosen);
  QCOMPARE(view->selectionModel()->selectedIndexes(), QModelIndexList{chosen});
  QCOMPARE(view->verticalScrollBar()->value(), scrolled);
  QCOMPARE(view->horizontalScrollBar()->value(), across);
}

// The legend under the plots tells apart the fitted line, the bench's line and the points: each
// entry is drawn as its series is, and no two look the same. It shows what the plots have.
void TestResultsWindow::legendTellsTheSeriesApart() {
  Form1->SetGridTexts(FilledTexts());
  ::ResultsWindow* window = OpenProcessing();
  QVERIFY(window != nullptr);
  // In the order of the plots' series, which the saved page's legends show.
  QCOMPARE(ShownLegend(window, QStringLiteral("LegendText")),
           (QStringList{"установка", "прямая по точкам", "измерения"}));
  QList<QImage> icons;
  for (QLabel* icon : window->Legend()->findChildren<QLabel*>(QStringLiteral("LegendIcon")))
    icons << icon->pixmap().toImage();
  QCOMPARE(icons.size(), 4);
  for (int a = 0; a < icons.size(); ++a)
    for (int b = a + 1; b < icons.size(); ++b) QVERIFY2(icons[a] != icons[b], "two icons alike");
  // The series of the plots are named as the entries; the plots' own legends are hidden.
  for (QChartView* view : {window->DynamicsChart(), window->SteinerChart()}) {
    QVERIFY(!view->chart()->legend()->isVisible());
    QStringList names;
    for (QAbstractSeries* series : view->chart()->series())
      if (!series->name().isEmpty()) names << series->name();
    QCOMPARE(names, (QStringList{"установка", "прямая по точкам", "измерения"}));
  }
  // A flagged reading adds its entry.
  oberbeck::ReportTexts texts = FilledTexts();
  texts.Cell[1][2] = "1,00";
  Form1->SetGridTexts(texts);
  QTRY_COMPARE(ShownLegend(window, QStringLiteral("LegendText")).size(), 4);
}

void TestResultsWindow::focusedPlotShowsIt() {
  Form1->SetGridTexts(FilledTexts());
  ::ResultsWindow* window = OpenProcessing();
  QVERIFY(window != nullptr);
  window->activateWindow();
  QTRY_VERIFY(window->isActiveWindow());
  QChartView* plot = window->DynamicsChart();
  window->RowsView()->setFocus(Qt::TabFocusReason);
  const QImage unfocused = plot->grab().toImage();
  QTest::keyClick(window->FitsView(), Qt::Key_Tab);  // the fits' table, then the plot
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), plot);
  const QImage focused = plot->grab().toImage();
  QVERIFY(focused != unfocused);
  window->RowsView()->setFocus(Qt::TabFocusReason);
  QCOMPARE(plot->grab().toImage(), unfocused);
}

// At the window's minimum size every text shows whole: the plots' titles and axes, the legend
// (with all four entries) and the window's labels and buttons.
void TestResultsWindow::minimumSizeCutsNothing() {
  oberbeck::ReportTexts texts = FilledTexts();
  texts.Cell[1][2] = texts.Cell[6][2] = "1,00";  // a flagged reading in each table
  Form1->SetGridTexts(texts);
  ::ResultsWindow* window = OpenProcessing();
  QVERIFY(window != nullptr);
  window->resize(window->minimumSizeHint());
  QTest::qWait(50);
  (void)window->grab();  // laid out and painted
  QCOMPARE(window->size(), window->minimumSizeHint());
  // Its height fits a screen of 600 pixels or more (its width is that of the fits' table and the
  // two plots' titles).
  const int screenHeight = window->screen()->availableGeometry().height();
  if (screenHeight >= 600) QVERIFY(window->minimumSizeHint().height() <= screenHeight - 48);
  QCOMPARE(ShownLegend(window, QStringLiteral("LegendText")).size(), 4);
  for (QChartView* view : {window->DynamicsChart(), window->SteinerChart()}) {
    int texts = 0;
    for (QGraphicsItem* item : view->scene()->items()) {
      auto* text = dynamic_cast<QGraphicsTextItem*>(item);
      if (text == nullptr || !text->isVisible() || text->toPlainText().isEmpty()) continue;
      ++texts;
      QVERIFY2(!text->toPlainText().contains(QStringLiteral("...")) &&
                   !text->toPlainText().contains(QChar(0x2026)),
               qPrintable(text->toPlainText()));
    }
    QVERIFY(texts > 10);  // the title, the axes' titles and labels, the legend's labels
  }
  for (QLabel* label : window->findChildren<QLabel*>()) {
    if (label->isVisible() && !label->wordWrap())
      QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->text()));
  }
  for (QPushButton* button : window->findChildren<QPushButton*>())
    QVERIFY2(button->width() >= button->sizeHint().width(), qPrintable(button->text()));
  QVERIFY(window->FitsView()->width() >= window->FitsView()->horizontalHeader()->length());
  // The rows' table shows four rows at least.
  QVERIFY(window->RowsView()->viewport()->height() >=
          4 * window->RowsView()->verticalHeader()->defaultSectionSize());
}

// A value on a tie at its last shown digit prints in the window as in the CSV: h = 1234,125 with
// six significant digits is "1234,12" in both (to the even digit), and so is every input.
void TestResultsWindow::aTiePrintsAsInTheCsv() {
  oberbeck::ReportTexts texts = FilledTexts();
  texts.Hfield = "1234,125";
  texts.Mfield = "12345,25";
  ::ResultsWindow window([texts] { return texts; }, QStringLiteral("tie"));
  const std::string csv = oberbeck::results::ResultsCsv(window.CurrentResults());
  const QStringList lines = QString::fromStdString(csv).split(QStringLiteral("\r\n"));
  const QStringList first = lines[1].split(QLatin1Char(';'));  // table 1, row 1
  QCOMPARE(first[RowsModel::kH], QStringLiteral("1234,12"));
  QCOMPARE(first[RowsModel::kM], QStringLiteral("12345,2"));
  for (const int column : {int(RowsModel::kR), int(RowsModel::kM), int(RowsModel::kH)})
    QCOMPARE(window.RowsModel()->index(0, column).data().toString(), first[column]);
}

// A zero reading is marked for its own reason, not the path's; without h the rows are not checked
// by the path, and the window says so in the row, its tooltip and the notes, while the zero
// reading stays marked.
void TestResultsWindow::eachMarkHasItsOwnReason() {
  oberbeck::ReportTexts texts = FilledTexts();
  texts.Cell[0][0] = std::string(1, '0');  // table 1, row 1, reading 1
  texts.Cell[1][2] = "1,00";               // table 1, row 2, reading 3: too short a fall
  ::ResultsWindow window([&texts] { return texts; }, QStringLiteral("marks"));
  const ::RowsModel* rows = window.RowsModel();
  const QString zero = rows->index(0, RowsModel::kT1).data(Qt::ToolTipRole).toString();
  const QString path = rows->index(1, RowsModel::kT1 + 2).data(Qt::ToolTipRole).toString();
  QVERIFY2(
      zero.contains(QStringLiteral("не больше нуля")) && !zero.contains(QStringLiteral("0,05 м")),
      qPrintable(zero));
  QVERIFY2(path.contains(QStringLiteral("0,05 м")), qPrintable(path));
  const QStringList notes = FlaggedNotes(window.CurrentResults());
  QCOMPARE(notes.size(), 2);
  QVERIFY(notes[0].contains(QStringLiteral("0,05 м")) && notes[1].contains(QStringLiteral("нуля")));

  texts.Hfield.clear();
  window.Recompute();
  QCOMPARE(rows->index(0, RowsModel::kFlagged).data().toString(),
           QStringLiteral("1; не проверено"));
  QCOMPARE(rows->index(1, RowsModel::kFlagged).data().toString(), QStringLiteral("не проверено"));
  QVERIFY(rows->index(1, RowsModel::kFlagged)
              .data(Qt::ToolTipRole)
              .toString()
              .contains(QStringLiteral("не задано числом: h")));
  QCOMPARE(FlaggedNotes(window.CurrentResults()).size(), 1);  // the zero reading's only
  bool told = false;
  for (const std::string& note : window.CurrentResults().notes)
    told = told || QString::fromStdString(note).contains(
                       QStringLiteral("отмечены только нулевые и отрицательные"));
  QVERIFY(told);
}

int main(int argc, char** argv) {
  return runtest::RunWindowTests<TestResultsWindow>(argc, argv);
}

#include "test_results_window.moc"
