// The window «Обработка результатов группы»: its model shows the core's summary line for line,
// sorts by every column (numbers as numbers, empty cells last), marks readings out of tolerance,
// copied rows and unread files by colour and tooltip; Enter or a double click on a line opens that
// report's processing window (once), an unread file's line says why; «Сохранить таблицу…» writes
// the summary's CSV.

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "../core/results/honest_report.h"
#include "file_dialog/file_dialog.h"
#include "report/report.h"
#include "results/group_csv.h"
#include "results/group_model.h"
#include "results/group_summary.h"
#include "results/group_window.h"
#include "results/pair_window.h"
#include "results/results.h"
#include "results/results_model.h"
#include "results/results_window.h"
#include "run_test_support.h"

using oberbeck::ReportTexts;
using oberbeck::results::ReportSummary;
using oberbeck::testing_reports::Honest;

namespace {

// Four reports: Борисов with two readings out of tolerance; Анна, whose table 1 row 3 Дмитрий
// copied; a file that could not be read; Дмитрий with only three rows of table 1.
std::vector<ReportSummary> Group() {
  ReportTexts borisov = Honest(4);
  borisov.Cell[0][1] = "1,00";
  borisov.Cell[6][4] = "99,99";
  const ReportTexts anna = Honest(0);
  ReportTexts dmitry = Honest(8);
  for (std::size_t i : {3u, 4u, 5u, 6u, 7u, 8u, 9u}) dmitry.Cell[i] = {};
  dmitry.Cell[2] = anna.Cell[2];
  std::vector<ReportSummary> group = {
      oberbeck::results::SummariseReport("Борисов.html", borisov),
      oberbeck::results::SummariseReport("Анна.html", anna),
      oberbeck::results::UnreadReport("Вера.html",
                                      "Файл «Вера.html» не является отчётом программы: файл пуст."),
      oberbeck::results::SummariseReport("Дмитрий.html", dmitry)};
  oberbeck::results::FindCopiedRows(group);
  return group;
}

// The file names down the view, as sorted.
QStringList Names(const GroupWindow& window) {
  QStringList names;
  const QAbstractItemModel* model = window.View()->model();
  for (int row = 0; row < model->rowCount(); ++row)
    names << model->index(row, GroupModel::kFile).data().toString();
  return names;
}

bool IsErrorBox(QWidget* w) {
  return w->objectName() == QLatin1String("ErrorBox");
}

}  // namespace

class TestGroupWindow : public QObject {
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
  void opensAReportsWindowFromALine_data();
  void opensAReportsWindowFromALine();
  void anUnreadFilesLineSaysWhy();
  void savesTheSummarysCsv_data();
  void savesTheSummarysCsv();
  void detailsHoldTheLineWhole();
  void sortsFromTheKeyboard();
  void showsAPairSideBySide_data();
  void showsAPairSideBySide();
  void marksRowsNotCheckedAndHints();

 private:
  std::unique_ptr<GroupWindow> window_;
};

void TestGroupWindow::showsTheCoresSummaryLineForLine() {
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

void TestGroupWindow::sortsByEveryColumn_data() {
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

void TestGroupWindow::sortsByEveryColumn() {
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

void TestGroupWindow::marksByColourAndTooltip_data() {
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
  // Борисов's «99,99» takes I 23 % off the bench's: far past the rounding's 1,6 %.
  QTest::addRow("a deviation past its limit")
      << 0 << deviationI << int(Mark::Deviation) << QStringLiteral("(до 1,6 % при h = 0,40 м)");
  QTest::addRow("a deviation within it") << 1 << deviationI << int(Mark::None) << QString();
  QTest::addRow("an unread file's message")
      << 2 << int(GroupModel::kError) << int(Mark::Unread) << QStringLiteral("файл пуст");
  QTest::addRow("an unread file's name")
      << 2 << int(GroupModel::kFile) << int(Mark::Unread) << QStringLiteral("файл пуст");
}

void TestGroupWindow::marksByColourAndTooltip() {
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

void TestGroupWindow::opensAReportsWindowFromALine_data() {
  QTest::addColumn<bool>("byEnter");
  QTest::addRow("Enter") << true;
  QTest::addRow("double click") << false;
}

void TestGroupWindow::opensAReportsWindowFromALine() {
  QFETCH(bool, byEnter);
  window_->show();
  QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  QTableView* view = window_->View();
  view->sortByColumn(GroupModel::kFile, Qt::AscendingOrder);  // Анна first, Борисов second
  const QModelIndex line = view->model()->index(1, 0);
  QCOMPARE(line.data().toString(), QStringLiteral("Борисов.html"));
  auto open = [&] {
    if (byEnter) {
      view->setFocus();
      view->setCurrentIndex(line);
      QTest::keyClick(view, Qt::Key_Return);
    } else {
      const QPoint at = view->visualRect(line).center();
      const bool wasOpen = window_->ReportWindow(0) != nullptr;
      QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);  // a single click only selects
      QCOMPARE(window_->ReportWindow(0) != nullptr, wasOpen);
      QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
    }
  };
  open();
  auto* report = qobject_cast<::ResultsWindow*>(window_->ReportWindow(0));
  QVERIFY(report != nullptr);
  QVERIFY(report->isVisible());
  QCOMPARE(report->windowTitle(), QStringLiteral("Борисов.html — Обработка результатов"));
  QCOMPARE(window_->ReportWindow(1), nullptr);
  // It shows that report: Борисов's results, the same CSV as his own report's.
  const ReportSummary& borisov = window_->Model()->Group()[0];
  QCOMPARE(oberbeck::results::ResultsCsv(report->CurrentResults()),
           oberbeck::results::ResultsCsv(borisov.results));
  // Opening the line again brings the same window forward instead of a second one.
  const int windows = QApplication::topLevelWidgets().size();
  open();
  QCOMPARE(window_->ReportWindow(0), report);
  QCOMPARE(QApplication::topLevelWidgets().size(), windows);
  // Closed, it is gone; the line opens a new one.
  report->close();
  QTRY_COMPARE(window_->ReportWindow(0), nullptr);
  open();
  QVERIFY(window_->ReportWindow(0) != nullptr);
}

void TestGroupWindow::anUnreadFilesLineSaysWhy() {
  window_->show();
  QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  auto seen = std::make_shared<runtest::ModalSeen>();
  runtest::AnswerModal(seen, IsErrorBox,
                       [](QWidget* w) { runtest::PressButton(w, QStringLiteral("OK")); });
  window_->View()->setCurrentIndex(window_->View()->model()->index(2, 0));
  window_->View()->setFocus();
  QTest::keyClick(window_->View(), Qt::Key_Enter);
  QVERIFY(seen->seen);
  QVERIFY2(seen->text.contains(QStringLiteral("Файл «Вера.html» не является отчётом программы")),
           qPrintable(seen->text));
  QCOMPARE(window_->ReportWindow(2), nullptr);
}

void TestGroupWindow::savesTheSummarysCsv_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("written");
  QTest::addRow("with its suffix") << "итог группы.csv"
                                   << "итог группы.csv";
  QTest::addRow("without a suffix") << "итог"
                                    << "итог.csv";
}

void TestGroupWindow::savesTheSummarysCsv() {
  QFETCH(QString, typed);
  QFETCH(QString, written);
  QTemporaryDir dir;
  // Sorted in the window: the file keeps the group's order, as the command line writes it.
  window_->View()->sortByColumn(GroupModel::kFile, Qt::DescendingOrder);
  QList<FileRequest> requests;
  SetFileDialogHook([&](QWidget*, const FileRequest& request) {
    requests << request;
    return FileChoice{dir.filePath(typed), request.filters.value(0)};
  });
  QTest::mouseClick(window_->SaveTableButton(), Qt::LeftButton);
  QCOMPARE(requests.size(), 1);
  QVERIFY(requests[0].save);
  // The dialog starts where the reports are, with a name proposed.
  QCOMPARE(requests[0].folder, QFileInfo(QStringLiteral("Борисов.html")).absolutePath());
  QCOMPARE(requests[0].fileName, QStringLiteral("Обработка результатов группы.csv"));
  QFile file(dir.filePath(written));
  QVERIFY(file.open(QIODevice::ReadOnly));
  QCOMPARE(file.readAll(), QByteArray::fromStdString(oberbeck::results::GroupCsv(Group())));
}

// What a line says, whole, under the table: the unread file's full message without a tooltip, a
// line's matches with their rows and strength.
void TestGroupWindow::detailsHoldTheLineWhole() {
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
void TestGroupWindow::sortsFromTheKeyboard() {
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

void TestGroupWindow::showsAPairSideBySide_data() {
  QTest::addColumn<QString>("how");
  QTest::addRow("double click on Совпадения") << "double click";
  QTest::addRow("Enter on Совпадения") << "enter";
  QTest::addRow("the command") << "button";
}

// From Анна's line: Анна beside Дмитрий, whose table 1 row 3 is hers, every cell of it marked on
// both sides and nothing else.
void TestGroupWindow::showsAPairSideBySide() {
  QFETCH(QString, how);
  window_->show();
  QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  QTableView* view = window_->View();
  const QModelIndex copies = view->model()->index(1, GroupModel::kCopies);
  view->scrollTo(copies);
  view->setCurrentIndex(copies);
  if (how == QLatin1String("double click")) {
    const QPoint at = view->visualRect(copies).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
  } else if (how == QLatin1String("enter")) {
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Return);
  } else {
    QTest::mouseClick(window_->PairButton(), Qt::LeftButton);
  }
  ::PairWindow* pair = window_->PairWindow();
  QVERIFY(pair != nullptr);
  QVERIFY(pair->isVisible());
  QCOMPARE(window_->ReportWindow(1), nullptr);  // not the report's processing
  QCOMPARE(pair->Index(), std::size_t{1});
  QCOMPARE(pair->Partner(), std::size_t{3});
  QCOMPARE(pair->Partners()->count(), 1);
  QVERIFY(pair->windowTitle().startsWith(QStringLiteral("Анна.html и Дмитрий.html")));
  QVERIFY(pair->Summary()->text().contains(QStringLiteral("равны 5 из 5")));
  const std::vector<ReportSummary>& group = window_->Model()->Group();
  for (QTableWidget* table : {pair->Here(), pair->There()}) {
    const ReportSummary& report = group[table == pair->Here() ? 1 : 3];
    for (int row = 0; row < oberbeck::kRows; ++row) {
      for (int k = 0; k < oberbeck::kMeasurements; ++k) {
        QTableWidgetItem* item = table->item(row, 1 + k);
        QCOMPARE(item->text(), QString::fromStdString(report.texts.Cell[row][k]));
        QCOMPARE(item->font().bold(), row == 2);
        QCOMPARE(item->toolTip().isEmpty(), row != 2);
        if (row == 2) {
          QCOMPARE(item->toolTip(), QStringLiteral("Тот же текст, что в «%1», табл. 1, строка 3")
                                        .arg(table == pair->Here() ? "Дмитрий.html" : "Анна.html"));
        }
      }
    }
  }
  // A line without matches opens none.
  pair->close();
  window_->OpenPair(0);
  QTRY_VERIFY(window_->PairWindow() == nullptr);
}

// A report whose r is missing is shown as not checked, never as 0 flagged; a row shared in three
// of five cells is a hint, not a strong match.
void TestGroupWindow::marksRowsNotCheckedAndHints() {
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
           QStringLiteral("табл. 1, строка 2 = без r.html: табл. 1, строка 2, 3 из 5"));
}

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  TApplication app(argc, argv);
  runtest::GuardAgainstForgottenModals();
  TestGroupWindow test;
  return QTest::qExec(&test, argc, argv);
}

#include "test_group_window.moc"
