// The measurement grid on the real main window: the 70 controls with their places, tags and hints,
// the state after start-up, the selection cursor moved by clicks on switches and cells, the tab
// order through the rows, and no tooltip from a cell.

#include <QHelpEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QToolTip>

#include "run_test_support.h"
#include "toolkit/look.h"

namespace {

using oberbeck::kMeasurements;
using oberbeck::kRows;

const QColor kSkyBlue(166, 202, 240);

QColor Base(QLineEdit* edit) {
  return edit->palette().color(QPalette::Base);
}

// Clicks a switch where a student does: on its round indicator.
void ClickSwitch(int row) {
  QRadioButton* flag = Form1->flag_y[row];
  QStyleOptionButton option;
  option.initFrom(flag);
  const QRect indicator =
      flag->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, flag);
  QTest::mouseClick(flag, Qt::LeftButton, Qt::NoModifier, indicator.center());
}

void ClickCell(int row, int col) {
  QTest::mouseClick(Form1->tab_t[row][col], Qt::LeftButton);
}

// The grid's invariants: one switch on, the cursor in its row, exactly the cursor's cell sky blue.
void CheckInvariants() {
  int on = 0;
  for (int i = 1; i <= kRows; ++i) {
    on += Form1->flag_y[i]->isChecked();
    for (int j = 1; j <= kMeasurements; ++j) {
      const bool selected = i == Form1->Cursor.CurRow && j == Form1->Cursor.CurCol;
      QCOMPARE(Base(Form1->tab_t[i][j]), selected ? kSkyBlue : WindowColor());
    }
  }
  QCOMPARE(on, 1);
  QVERIFY(Form1->flag_y[Form1->Cursor.CurRow]->isChecked());
}

// An action of the cursor table, as "s<k>" (click switch k) or "c<k>,<j>" (click cell (k, j)).
void Perform(const QString& step) {
  if (step.startsWith(QLatin1Char('s'))) {
    ClickSwitch(step.mid(1).toInt());
  } else {
    const QStringList cell = step.mid(1).split(QLatin1Char(','));
    ClickCell(cell[0].toInt(), cell[1].toInt());
  }
}

}  // namespace

class TestGrid : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void placesTagsAndHints_data();
  void placesTagsAndHints();
  void stateAfterStartUp();
  void cursorTable_data();
  void cursorTable();
  void switchTurnedOnByTheProgram();
  void keyboardFocusIsNotAClick();
  void tabOrder_data();
  void tabOrder();
  void cellShowsNoTooltip();

 private:
  void ResetCursor();
};

void TestGrid::initTestCase() {
  Form1->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(Form1));
}

void TestGrid::ResetCursor() {
  if (!Form1->flag_y[1]->isChecked()) ClickSwitch(1);
  ClickCell(1, 1);
  QCOMPARE(int(Form1->Cursor.CurRow), 1);
  QCOMPARE(int(Form1->Cursor.CurCol), 1);
}

void TestGrid::placesTagsAndHints_data() {
  QTest::addColumn<int>("row");
  QTest::addColumn<int>("top");  // of the field and the cells; the switch lies 6 pixels lower
  const int tops[] = {0, 100, 124, 148, 172, 196, 324, 348, 372, 396, 420};
  for (int i = 1; i <= kRows; ++i) QTest::addRow("row %d", i) << i << tops[i];
}

void TestGrid::placesTagsAndHints() {
  QFETCH(int, row);
  QFETCH(int, top);
  QRadioButton* flag = Form1->flag_y[row];
  QCOMPARE(flag->geometry(), QRect(440, top + 6, 17, 17));
  QCOMPARE(flag->property("Tag").toInt(), row);
  QVERIFY(flag->text().isEmpty());
  QCOMPARE(flag->parentWidget(), Form1);  // one parent: one exclusive group across both tables
  QVERIFY(flag->autoExclusive());

  QLineEdit* param = Form1->ParamEdit[row];
  QCOMPARE(param->geometry(), QRect(488, top, 57, 24));
  QCOMPARE(param->parentWidget(), Form1);
  QCOMPARE(param->font().pixelSize(), 13);  // the window's font

  const int lefts[] = {0, 575, 616, 657, 698, 739};
  for (int j = 1; j <= kMeasurements; ++j) {
    QLineEdit* cell = Form1->tab_t[row][j];
    QCOMPARE(cell->geometry(), QRect(lefts[j], top, 41, 24));
    QCOMPARE(cell->property("Tag").toInt(), row);
    QCOMPARE(cell->property("Hint").toString(), QString::number(j));
    QCOMPARE(cell->parentWidget(), Form1);
    QCOMPARE(cell->font().pixelSize(), 13);
  }
}

void TestGrid::stateAfterStartUp() {
  // The first test function: nothing has touched the grid yet.
  QCOMPARE(int(Form1->Cursor.CurRow), 1);
  QCOMPARE(int(Form1->Cursor.CurCol), 1);
  QCOMPARE(Base(Form1->tab_t[1][1]), kSkyBlue);
  CheckInvariants();
  for (int i = 1; i <= kRows; ++i) {
    QCOMPARE(Form1->flag_y[i]->isChecked(), i == 1);
    QVERIFY(Form1->ParamEdit[i]->text().isEmpty());
    QVERIFY(!Form1->ParamEdit[i]->isReadOnly());
    QVERIFY(Form1->ParamEdit[i]->isEnabled());
    for (int j = 1; j <= kMeasurements; ++j) {
      QVERIFY(Form1->tab_t[i][j]->text().isEmpty());
      QVERIFY(Form1->tab_t[i][j]->isReadOnly());
      QVERIFY(Form1->tab_t[i][j]->isEnabled());
    }
  }
  QCOMPARE(Form1->State.WeightDist, 0.02);
  QVERIFY(Form1->Oberbek != nullptr);
  QVERIFY(Form1->Run != nullptr);

  // A parameter field takes typing; a result cell does not.
  QTest::keyClicks(Form1->ParamEdit[3], QStringLiteral("0,1"));
  QCOMPARE(Form1->ParamEdit[3]->text(), QStringLiteral("0,1"));
  Form1->ParamEdit[3]->clear();
  QTest::keyClicks(Form1->tab_t[3][2], QStringLiteral("9"));
  QVERIFY(Form1->tab_t[3][2]->text().isEmpty());
}

void TestGrid::cursorTable_data() {
  QTest::addColumn<QStringList>("before");  // brings the cursor where the case starts
  QTest::addColumn<QString>("action");
  QTest::addColumn<int>("row");  // the cursor afterwards
  QTest::addColumn<int>("col");

  QTest::newRow("cell of a switched-off row changes nothing")
      << QStringList{"c1,2"} << QStringLiteral("c3,2") << 1 << 2;
  QTest::newRow("cell of the other table's switched-off row")
      << QStringList{} << QStringLiteral("c9,5") << 1 << 1;
  QTest::newRow("cell (k, 3) in table 1") << QStringList{"s4"} << QStringLiteral("c4,3") << 4 << 3;
  QTest::newRow("cell (k, 3) in table 2") << QStringList{"s8"} << QStringLiteral("c8,3") << 8 << 3;
  QTest::newRow("the selected cell again")
      << QStringList{"c1,5"} << QStringLiteral("c1,5") << 1 << 5;
  QTest::newRow("row 7 switched on from (2, 4)")
      << QStringList{"s2", "c2,4"} << QStringLiteral("s7") << 7 << 1;
  QTest::newRow("switch that is already on keeps (k, 4)")
      << QStringList{"s6", "c6,4"} << QStringLiteral("s6") << 6 << 4;
  QTest::newRow("last row, last cell") << QStringList{"s10"} << QStringLiteral("c10,5") << 10 << 5;
}

void TestGrid::cursorTable() {
  QFETCH(QStringList, before);
  QFETCH(QString, action);
  QFETCH(int, row);
  QFETCH(int, col);

  ResetCursor();
  for (const QString& step : before) Perform(step);
  const int oldRow = Form1->Cursor.CurRow;
  const int oldCol = Form1->Cursor.CurCol;

  Perform(action);
  QCOMPARE(int(Form1->Cursor.CurRow), row);
  QCOMPARE(int(Form1->Cursor.CurCol), col);
  CheckInvariants();
  if (oldRow != row || oldCol != col) {
    QCOMPARE(Base(Form1->tab_t[oldRow][oldCol]), WindowColor());
    QCOMPARE(Form1->flag_y[oldRow]->isChecked(), oldRow == row);
  }
}

void TestGrid::switchTurnedOnByTheProgram() {
  ResetCursor();
  ClickCell(1, 3);
  // Setting Checked runs flag_yClick as a click would.
  Form1->flag_y[5]->setChecked(true);
  QCOMPARE(int(Form1->Cursor.CurRow), 5);
  QCOMPARE(int(Form1->Cursor.CurCol), 1);
  QVERIFY(!Form1->flag_y[1]->isChecked());
  CheckInvariants();
  // Turning on the switch that is already on runs nothing.
  Form1->TurnSwitchOn(5);
  QCOMPARE(int(Form1->Cursor.CurCol), 1);
  Form1->Select_tab(5, 4);
  QCOMPARE(int(Form1->Cursor.CurCol), 4);
  CheckInvariants();
}

void TestGrid::keyboardFocusIsNotAClick() {
  ResetCursor();
  Form1->tab_t[1][4]->setFocus(Qt::TabFocusReason);
  QTRY_COMPARE(QApplication::focusWidget(), Form1->tab_t[1][4]);
  QCOMPARE(int(Form1->Cursor.CurCol), 1);
  // A right click is no click either.
  QTest::mouseClick(Form1->tab_t[1][4], Qt::RightButton);
  QCOMPARE(int(Form1->Cursor.CurCol), 1);
  CheckInvariants();
}

void TestGrid::tabOrder_data() {
  QTest::addColumn<int>("rowOn");
  QTest::newRow("row 1 on") << 1;
  QTest::newRow("row 7 on") << 7;
}

void TestGrid::tabOrder() {
  QFETCH(int, rowOn);
  ResetCursor();
  if (rowOn != 1) ClickSwitch(rowOn);
  QVERIFY(Form1->flag_y[rowOn]->isChecked());

  QList<QWidget*> expected = {Form1->BitBtn1};
  for (int i = 1; i <= kRows; ++i) {
    if (i == rowOn) expected << Form1->flag_y[i];
    expected << Form1->ParamEdit[i];
    for (int j = 1; j <= kMeasurements; ++j) expected << Form1->tab_t[i][j];
  }
  expected << Form1->Edit61 << Form1->Edit8 << Form1->Edit9 << Form1->BitBtn1;

  Form1->BitBtn1->setFocus(Qt::OtherFocusReason);
  QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Form1->BitBtn1));
  for (int k = 1; k < expected.size(); ++k) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY2(
        QApplication::focusWidget() == expected[k],
        qPrintable(QStringLiteral("step %1: %2 instead of %3")
                       .arg(k)
                       .arg(QApplication::focusWidget()->objectName(), expected[k]->objectName())));
  }
  // Tabbing moves the focus only: the cursor stays where the switch put it.
  QCOMPARE(int(Form1->Cursor.CurRow), rowOn);
  QCOMPARE(int(Form1->Cursor.CurCol), 1);
}

void TestGrid::cellShowsNoTooltip() {
  QLineEdit* cell = Form1->tab_t[2][3];
  QVERIFY(cell->toolTip().isEmpty());
  const QPoint inside = cell->rect().center();
  QHelpEvent help(QEvent::ToolTip, inside, cell->mapToGlobal(inside));
  QApplication::sendEvent(cell, &help);
  QTest::qWait(100);
  QVERIFY(!QToolTip::isVisible());
}

int main(int argc, char** argv) {
  return runtest::RunWindowTests<TestGrid>(argc, argv);
}

#include "test_grid.moc"
