// The processing window and the group window for a screen reader: windows, not empty panels; the
// rows of the processing tables named by what they are, though their headers are hidden.

#include <QAccessible>
#include <QTableView>
#include <QTest>

#include "results/group_summary.h"
#include "results/group_window.h"
#include "results/results_window.h"
#include "results_test_support.h"
#include "run_test_support.h"

namespace {

QAccessibleInterface* Accessible(QObject* object) {
  return QAccessible::queryAccessibleInterface(object);
}

// The name of the header of the table's row `row`, as a screen reader reaches it from a cell.
QString RowHeaderName(QTableView* view, int row) {
  QAccessibleTableInterface* table = Accessible(view)->tableInterface();
  if (table == nullptr) return QStringLiteral("(no table)");
  QAccessibleInterface* cell = table->cellAt(row, 0);
  if (cell == nullptr || cell->tableCellInterface() == nullptr) return QStringLiteral("(no cell)");
  const QList<QAccessibleInterface*> headers = cell->tableCellInterface()->rowHeaderCells();
  return headers.size() == 1 ? headers.front()->text(QAccessible::Name)
                             : QStringLiteral("(%1 headers)").arg(headers.size());
}

}  // namespace

class TestAccessibleWindows : public QObject {
  Q_OBJECT

 private slots:
  void processingWindow();
  void groupWindow();
};

void TestAccessibleWindows::processingWindow() {
  ::ResultsWindow window([] { return resultstest::FilledTexts(); }, QStringLiteral("Отчёт"));
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  QCOMPARE(Accessible(&window)->role(), QAccessible::Window);

  // «1.1» is table 1, row 1; «2.1» table 2, row 1.
  QTableView* rows = window.findChild<QTableView*>(QStringLiteral("RowsView"));
  QVERIFY(rows != nullptr);
  QCOMPARE(RowHeaderName(rows, 0), QStringLiteral("Таблица 1, строка 1"));
  QCOMPARE(RowHeaderName(rows, 5), QStringLiteral("Таблица 2, строка 1"));

  // «Прямые по точкам»: each row's header is its line's quantity.
  QTableView* fits = window.findChild<QTableView*>(QStringLiteral("FitsView"));
  QVERIFY(fits != nullptr);
  const QString names[] = {
      QStringLiteral("I (табл. 2), кг·м²"), QStringLiteral("Mтр (табл. 2), Н·м"),
      QStringLiteral("4m₀ (табл. 1), кг"), QStringLiteral("I₀ (табл. 1), кг·м²")};
  for (int i = 0; i < 4; ++i) QCOMPARE(RowHeaderName(fits, i), names[i]);
  // Their cells are not editable.
  QAccessibleInterface* cell = Accessible(fits)->tableInterface()->cellAt(0, 1);
  QVERIFY(!cell->state().editable);
}

void TestAccessibleWindows::groupWindow() {
  std::vector<oberbeck::results::ReportSummary> group = {
      oberbeck::results::SummariseReport("a.html", resultstest::FilledTexts()),
      oberbeck::results::SummariseReport("b.html", resultstest::EmptyTexts())};
  GroupWindow window(std::move(group), QStringLiteral("Отчётов: 2"));
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  QCOMPARE(Accessible(&window)->role(), QAccessible::Window);
}

int main(int argc, char** argv) {
  return runtest::RunWindowTests<TestAccessibleWindows>(argc, argv);
}

#include "test_accessible_windows.moc"
