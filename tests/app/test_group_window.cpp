// The window «Обработка результатов группы» and what it opens: Enter or a double click on a line
// opens that report's processing window (once), an unread file's line says why, a line's matches
// open the pair side by side, Escape closes only the windows opened from it; «Сохранить таблицу…»
// writes the summary's CSV.

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "file_dialog/file_dialog.h"
#include "group_window_support.h"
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

using grouptest::Group;
using oberbeck::results::ReportSummary;

namespace {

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

  void opensAReportsWindowFromALine_data();
  void opensAReportsWindowFromALine();
  void anUnreadFilesLineSaysWhy();
  void savesTheSummarysCsv_data();
  void savesTheSummarysCsv();
  void showsAPairSideBySide_data();
  void showsAPairSideBySide();
  void escapeClosesOnlyTheWindowsOpenedFromIt();

 private:
  std::unique_ptr<GroupWindow> window_;
};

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

// Escape closes the windows opened from the group's window, never the group's window itself: opened
// from the command line, it is the program.
void TestGroupWindow::escapeClosesOnlyTheWindowsOpenedFromIt() {
  window_->show();
  QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  window_->OpenReport(1);
  QWidget* report = window_->ReportWindow(1);
  QVERIFY(report != nullptr);
  QVERIFY(QTest::qWaitForWindowExposed(report));
  report->activateWindow();
  QTRY_VERIFY(report->isActiveWindow());
  QTest::keyClick(report, Qt::Key_Escape);
  QTRY_VERIFY(window_->ReportWindow(1) == nullptr);
  QVERIFY(window_->isVisible());
  window_->activateWindow();
  QTRY_VERIFY(window_->isActiveWindow());
  QTest::keyClick(window_->View(), Qt::Key_Escape);
  QTest::qWait(50);
  QVERIFY(window_->isVisible());
}

int main(int argc, char** argv) {
  return grouptest::RunGroupWindowTests<TestGroupWindow>(argc, argv);
}

#include "test_group_window.moc"
