// The table of the window «Обработка результатов группы»: its model shows the core's summary line
// for line, sorts by every column (numbers as numbers, empty cells last) from a header's click or
// the keyboard, marks readings out of tolerance, rows not checked, copied rows, deviations and
// unread files by colour and tooltip, and the details under it hold a line whole.

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTest>

#include "file_dialog/file_dialog.h"
#include "group_window_support.h"
#include "report/report.h"
#include "results/group_csv.h"
#include "results/group_model.h"
#include "results/group_summary.h"
#include "results/group_window.h"
#include "run_test_support.h"

using grouptest::Group;
using oberbeck::ReportTexts;
using oberbeck::results::ReportSummary;
using oberbeck::testing_reports::Honest;

namespace {

// The file names down the view, as sorted.
QStringList Names(const GroupWindow& window) {
  QStringList names;
  const QAbstractItemModel* model = window.View()->model();
  for (int row = 0; row < model->rowCount(); ++row)
    names << model->index(row, GroupModel::kFile).data().toString();
  return names;
}

}  // namespace

class TestGroupTable : public QObject {
  Q_OBJECT

 private slots:
  void init() { window_ = std::make_unique<GroupWindow>(Group(), QStringLiteral("Отчётов: 4")); }
  void cleanup() {
    window_.reset();
    SetFileDialogHook({});
    runtest::CancelPendingAnswers();
  }

  void showsTheCoresSummaryLineForLine();
  void sortsByEveryColumn_data();
  void sortsByEveryColumn();
  void marksByColourAndTooltip_data();
  void marksByColourAndTooltip();
  void detailsHoldTheLineWhole();
  void sortsFromTheKeyboard();
  void marksRowsNotCheckedAndHints();
  void marksADeviationNothingExplains();
  void marksHaveTheirOwnColours();

 private:
  std::unique_ptr<GroupWindow> window_;
};

void TestGroupTable::showsTheCoresSummaryLineForLine() {
  QCOMPARE(window_->windowTitle(), QStringLiteral("Обработка результатов группы"));
  const std::vector<ReportSummary> group = Group();
  const GroupModel* model = window_->Model();
  QCOMPARE(model->rowCount(), 4);
  QCOMPARE(model->columnCount(), static_cast<int>(oberbeck::results::GroupColumns().size()));
  for (int column = 0; column < model->columnCount(); ++column) {
    QCOMPARE(model->headerData(column, Qt::Horizontal).toString(),
             QString::fromStdString(oberbeck::results::GroupColumns()[column]));
  }
  for (std::size_t row = 0; row < group.size(); ++row) {
    const auto line = oberbeck::results::GroupLine(group, row);
    for (std::size_t column = 0; column < line.size(); ++column) {
      QCOMPARE(model->index(static_cast<int>(row), static_cast<int>(column)).data().toString(),
               QString::fromStdString(line[column].text));
    }
  }
  // Until a header is clicked, the lines keep the order given.
  QCOMPARE(Names(*window_),
           (QStringList{"Борисов.html", "Анна.html", "Вера.html", "Дмитрий.html"}));
}

void TestGroupTable::sortsByEveryColumn_data() {
  QTest::addColumn<int>("column");
  QTest::addColumn<int>("order");
  QTest::addColumn<QStringList>("names");
  QTest::addRow("Файл, ascending")
      << 0 << int(Qt::AscendingOrder)
      << QStringList{"Анна.html", "Борисов.html", "Вера.html", "Дмитрий.html"};
  // Numbers as numbers (50 > 15); equal values keep the order given; the unread file's empty cells
  // go last in either order.
  QTest::addRow("Отсчётов, ascending")
      << int(GroupModel::kReadings) << int(Qt::AscendingOrder)
      << QStringList{"Дмитрий.html", "Борисов.html", "Анна.html", "Вера.html"};
  QTest::addRow("Вне допуска, descending")
      << int(GroupModel::kFlagged) << int(Qt::DescendingOrder)
      << QStringList{"Борисов.html", "Анна.html", "Дмитрий.html", "Вера.html"};
  // Борисов's «99,99» takes I 23 % below the bench's, Анна's is 0,09 % below: as numbers
  // -23,45 < -0,09 (as texts "-0,09" would come first). Dmitry has no table 2: no I, after them.
  QTest::addRow("Отклонение I, ascending")
      << oberbeck::results::GroupFitColumn(0, 2) << int(Qt::AscendingOrder)
      << QStringList{"Борисов.html", "Анна.html", "Вера.html", "Дмитрий.html"};
  QTest::addRow("Ошибка, ascending")
      << int(GroupModel::kError) << int(Qt::AscendingOrder)
      << QStringList{"Вера.html", "Борисов.html", "Анна.html", "Дмитрий.html"};
  QTest::addRow("Совпадения, descending")
      << int(GroupModel::kCopies) << int(Qt::DescendingOrder)
      << QStringList{"Анна.html", "Дмитрий.html", "Борисов.html", "Вера.html"};
}

void TestGroupTable::sortsByEveryColumn() {
  QFETCH(int, column);
  QFETCH(int, order);
  QFETCH(QStringList, names);
  // A click on the header sorts ascending first, a second click descending.
  QHeaderView* header = window_->View()->horizontalHeader();
  window_->show();
  QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  window_->View()->scrollTo(window_->View()->model()->index(0, column));
  const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                  header->height() / 2);
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
  if (header->sortIndicatorOrder() != Qt::SortOrder(order))
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
  QCOMPARE(header->sortIndicatorSection(), column);
  QCOMPARE(int(header->sortIndicatorOrder()), order);
  if (column == oberbeck::results::GroupFitColumn(0, 2) || column == GroupModel::kFlagged ||
      column == GroupModel::kReadings) {
    // The values the order comes from are the numbers themselves, not their texts.
    const QVariant value = window_->SortedModel()->index(0, column).data(GroupModel::kSortRole);
    QCOMPARE(value.typeId(), QMetaType::Double);
  }
  QCOMPARE(Names(*window_), names);
}

void TestGroupTable::marksByColourAndTooltip_data() {
  using Mark = GroupModel::Mark;
  QTest::addColumn<int>("row");
  QTest::addColumn<int>("column");
  QTest::addColumn<int>("mark");
  QTest::addColumn<QString>("tooltip");  // a part of it; empty: no tooltip
  const int deviationI = oberbeck::results::GroupFitColumn(0, 2);
  QTest::addRow("two readings out of tolerance")
      << 0 << int(GroupModel::kFlagged) << int(Mark::Flagged)
      << QStringLiteral("Отсчётов вне допуска: 2.");
  QTest::addRow("none out of tolerance")
      << 1 << int(GroupModel::kFlagged) << int(Mark::None) << QString();
  QTest::addRow("a whole row copied, seen from the original")
      << 1 << int(GroupModel::kCopies) << int(Mark::CopiesStrong)
      << QStringLiteral("табл. 1, строка 3 = Дмитрий.html: табл. 1, строка 3 — равны 5 из 5");
  QTest::addRow("a whole row copied, seen from the copy")
      << 3 << int(GroupModel::kCopies) << int(Mark::CopiesStrong)
      << QStringLiteral("= Анна.html: табл. 1, строка 3");
  QTest::addRow("no copies") << 0 << int(GroupModel::kCopies) << int(Mark::None) << QString();
  // Борисов's «99,99» takes I 23 % off the bench's, far past the rounding's 1,6 %; but it scatters
  // his line M(ε) as much, and that explains it: no mark (marksADeviationNothingExplains).
  QTest::addRow("a deviation its own scatter explains")
      << 0 << deviationI << int(Mark::None) << QString();
  QTest::addRow("a deviation within it") << 1 << deviationI << int(Mark::None) << QString();
  QTest::addRow("an unread file's message")
      << 2 << int(GroupModel::kError) << int(Mark::Unread) << QStringLiteral("файл пуст");
  QTest::addRow("an unread file's name")
      << 2 << int(GroupModel::kFile) << int(Mark::Unread) << QStringLiteral("файл пуст");
}

void TestGroupTable::marksByColourAndTooltip() {
  QFETCH(int, row);
  QFETCH(int, column);
  QFETCH(int, mark);
  QFETCH(QString, tooltip);
  const auto expected = GroupModel::Mark(mark);
  QCOMPARE(int(window_->Model()->MarkOf(row, column)), mark);
  const QModelIndex index = window_->Model()->index(row, column);
  QCOMPARE(index.data(Qt::BackgroundRole).value<QColor>(), GroupMarkBackground(expected));
  QCOMPARE(index.data(Qt::ForegroundRole).isValid(), expected != GroupModel::Mark::None);
  QCOMPARE(index.data(Qt::ForegroundRole).value<QColor>(), GroupMarkText(expected));
  const QString tip = index.data(Qt::ToolTipRole).toString();
  if (tooltip.isEmpty())
    QVERIFY2(tip.isEmpty(), qPrintable(tip));
  else
    QVERIFY2(tip.contains(tooltip), qPrintable(tip));
}

// What a line says, whole, under the table: the unread file's full message without a tooltip, a
// line's matches with their rows and strength.
void TestGroupTable::detailsHoldTheLineWhole() {
  QTableView* view = window_->View();
  view->setCurrentIndex(view->model()->index(2, 0));
  QCOMPARE(window_->Details()->text(),
           QStringLiteral("Вера.html\nФайл «Вера.html» не является отчётом программы: файл "
                          "пуст."));
  QVERIFY(!window_->PairButton()->isEnabled());
  view->setCurrentIndex(view->model()->index(1, 0));
  QVERIFY2(window_->Details()->text().contains(
               QStringLiteral("табл. 1, строка 3 = Дмитрий.html: табл. 1, строка 3 — равны 5 из "
                              "5 ячеек")),
           qPrintable(window_->Details()->text()));
  QVERIFY(window_->PairButton()->isEnabled());
}

// The «Сортировка» choice sorts as a header's click does, and the table's description, which a
// screen reader reads, says by what; a click on a header shows in the choice.
void TestGroupTable::sortsFromTheKeyboard() {
  window_->show();
  QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  QComboBox* column = window_->SortColumn();
  column->setFocus();
  for (int k = 0; k <= GroupModel::kReadings; ++k) QTest::keyClick(column, Qt::Key_Down);
  QHeaderView* header = window_->View()->horizontalHeader();
  QCOMPARE(header->sortIndicatorSection(), int(GroupModel::kReadings));
  QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);
  // 15 readings, then the two of 50, then the unread file's none.
  QCOMPARE(Names(*window_).first(), QStringLiteral("Дмитрий.html"));
  QCOMPARE(Names(*window_).last(), QStringLiteral("Вера.html"));
  QVERIFY2(window_->View()->accessibleDescription().endsWith(
               QStringLiteral("Сейчас отсортировано по столбцу «Отсчётов», по возрастанию.")),
           qPrintable(window_->View()->accessibleDescription()));
  // The choice says its value as it takes the focus, and the new order is said once made.
  QCOMPARE(column->accessibleDescription(),
           QStringLiteral("Сейчас отсортировано по столбцу «Отсчётов», по возрастанию."));
  QWidget* notice = nullptr;
  QTRY_VERIFY((notice = window_->findChild<QWidget*>(QStringLiteral("Announcement"))) != nullptr);
  QTRY_COMPARE(notice->accessibleName(), column->accessibleDescription());
  QVERIFY(notice->isVisible() && notice->size().isEmpty());
  // The details: their text heard with their name, and no silent stop around them.
  QCOMPARE(window_->Details()->accessibleDescription(), window_->Details()->text());
  QVERIFY(window_->Details()->parentWidget()->parentWidget()->focusPolicy() == Qt::NoFocus);
  window_->SortDescending()->setFocus();
  QTest::keyClick(window_->SortDescending(), Qt::Key_Space);
  QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
  QVERIFY(window_->View()->accessibleDescription().endsWith(QStringLiteral("по убыванию.")));
  // Back to the order given.
  column->setCurrentIndex(0);
  emit column->activated(0);
  QCOMPARE(Names(*window_),
           (QStringList{"Борисов.html", "Анна.html", "Вера.html", "Дмитрий.html"}));
  // A header's click shows in the choice.
  window_->View()->sortByColumn(GroupModel::kFile, Qt::AscendingOrder);
  QCOMPARE(column->currentIndex(), GroupModel::kFile + 1);
  QVERIFY(!window_->SortDescending()->isChecked());
}

// A report whose r is missing is shown as not checked, never as 0 flagged; a row shared in three
// of five cells is a hint, not a strong match.
void TestGroupTable::marksRowsNotCheckedAndHints() {
  ReportTexts noR = Honest(0);
  noR.Rfield = "";
  ReportTexts hint = Honest(7);
  for (const std::size_t k : {0u, 2u, 4u}) hint.Cell[1][k] = noR.Cell[1][k];
  std::vector<ReportSummary> group = {oberbeck::results::SummariseReport("без r.html", noR),
                                      oberbeck::results::SummariseReport("три.html", hint)};
  oberbeck::results::FindCopiedRows(group);
  GroupWindow window(std::move(group), QStringLiteral("Отчётов: 2"));
  const GroupModel* model = window.Model();
  QCOMPARE(model->index(0, GroupModel::kFlagged).data().toString(),
           QStringLiteral("0, не проверено строк: 5"));
  QCOMPARE(model->MarkOf(0, GroupModel::kFlagged), GroupModel::Mark::Unchecked);
  QVERIFY(model->index(0, GroupModel::kFlagged)
              .data(Qt::ToolTipRole)
              .toString()
              .contains(QStringLiteral("табл. 2, строка 1: r не задано числом")));
  QCOMPARE(model->MarkOf(1, GroupModel::kFlagged), GroupModel::Mark::None);
  QCOMPARE(model->MarkOf(0, GroupModel::kCopies), GroupModel::Mark::CopiesHint);
  QCOMPARE(model->index(1, GroupModel::kCopies).data().toString(),
           QStringLiteral("табл. 1, строка 2 = без r.html: табл. 1, строка 2, 3 из 5, подсказка"));
  // The tooltip says how often chance gives it, in words.
  QVERIFY(model->index(1, GroupModel::kCopies)
              .data(Qt::ToolTipRole)
              .toString()
              .contains(QStringLiteral("подсказка; случайно такое ожидается в 1 группе из")));
}

// A deviation that neither the rounding nor the report's own scatter explains is marked, in its
// cell, in «Отметки» and under the table, with both figures and what the mark means.
void TestGroupTable::marksADeviationNothingExplains() {
  ReportTexts wrongM = Honest(0);
  wrongM.Mfield = "0,2";  // table 1 worked with m = 0,1: its I, 4m₀ and I₀ twice the bench's
  std::vector<ReportSummary> group = {oberbeck::results::SummariseReport("m.html", wrongM)};
  oberbeck::results::FindCopiedRows(group);
  GroupWindow window(std::move(group), QStringLiteral("Отчётов: 1"));
  const GroupModel* model = window.Model();
  const int fourM0 = oberbeck::results::GroupFitColumn(oberbeck::results::fit_line::kFourM0, 2);
  QCOMPARE(model->MarkOf(0, fourM0), GroupModel::Mark::Deviation);
  QCOMPARE(model->MarkOf(0, GroupModel::kMarks), GroupModel::Mark::Deviation);
  QCOMPARE(model->MarkOf(0, oberbeck::results::GroupFitColumn(0, 2)), GroupModel::Mark::None);
  const QString tip = model->index(0, fourM0).data(Qt::ToolTipRole).toString();
  QVERIFY2(tip.contains(QStringLiteral("больше, чем объясняют разброс отсчётов и округление")) &&
               tip.contains(QStringLiteral("(до 2,3 % при h = 0,40 м)")) &&
               tip.contains(QStringLiteral("а не приговор")),
           qPrintable(tip));
  QVERIFY(model->index(0, GroupModel::kMarks)
              .data()
              .toString()
              .startsWith(QStringLiteral("4m₀: отклонение +")));
  QVERIFY(window.Details()->text().contains(tip));
}

// A reading out of tolerance and a marked deviation have colours of their own, and so do their
// legends.
void TestGroupTable::marksHaveTheirOwnColours() {
  using Mark = GroupModel::Mark;
  const std::vector<Mark> marks = {Mark::Flagged, Mark::Unchecked, Mark::CopiesHint,
                                   Mark::CopiesStrong, Mark::Deviation};
  for (std::size_t a = 0; a < marks.size(); ++a)
    for (std::size_t b = a + 1; b < marks.size(); ++b)
      QVERIFY2(GroupMarkBackground(marks[a]) != GroupMarkBackground(marks[b]),
               qPrintable(QStringLiteral("%1 and %2").arg(a).arg(b)));
  QStringList legends;
  for (QLabel* label : window_->findChildren<QLabel*>())
    if (label->autoFillBackground()) legends << label->palette().color(QPalette::Window).name();
  QVERIFY(legends.contains(GroupMarkBackground(Mark::Flagged).name()));
  QVERIFY(legends.contains(GroupMarkBackground(Mark::Deviation).name()));
}

int main(int argc, char** argv) {
  return grouptest::RunGroupWindowTests<TestGroupTable>(argc, argv);
}

#include "test_group_table.moc"
