// The confirmation dialog on the real main window: its look, its place over the main window, the
// keyboard, and the walk of the selection cursor when "Да" writes a reading.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QWindow>

#include "run_test_support.h"

using runtest::AnswerWriteOK;

namespace {

// Selects cell (row, col) as a student does: the row's switch, then the cell.
void SelectCell(int row, int col) {
  QRadioButton* flag = Form1->flag_y[row];
  if (!flag->isChecked()) {
    QStyleOptionButton option;
    option.initFrom(flag);
    const QRect indicator =
        flag->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, flag);
    QTest::mouseClick(flag, Qt::LeftButton, Qt::NoModifier, indicator.center());
  }
  QTest::mouseClick(Form1->tab_t[row][col], Qt::LeftButton);
}

int CurRow() {
  return Form1->Cursor.CurRow;
}
int CurCol() {
  return Form1->Cursor.CurCol;
}

struct GridSnapshot {
  QStringList cells;
  QList<bool> switches;
  int row = 0, col = 0;
  friend bool operator==(const GridSnapshot&, const GridSnapshot&) = default;
};

// The widgets inside the main window and the dialog that have a native window of their own. Only
// the two windows themselves should have one.
QStringList NativeChildren() {
  QStringList names;
  for (QWidget* top : {static_cast<QWidget*>(Form1), static_cast<QWidget*>(WriteOK)})
    for (QWidget* widget : top->findChildren<QWidget*>())
      if (!widget->isWindow() &&
          (widget->internalWinId() != 0 || widget->testAttribute(Qt::WA_NativeWindow)))
        names << QStringLiteral("%1 %2").arg(widget->metaObject()->className(),
                                             widget->objectName());
  return names;
}

GridSnapshot Snapshot() {
  GridSnapshot s;
  for (int i = 1; i <= oberbeck::kRows; ++i) {
    s.switches << Form1->flag_y[i]->isChecked();
    for (int j = 1; j <= oberbeck::kMeasurements; ++j) s.cells << Form1->tab_t[i][j]->text();
  }
  s.row = Form1->Cursor.CurRow;
  s.col = Form1->Cursor.CurCol;
  return s;
}

// The key goes where a real key press goes: to the widget that has the dialog's focus.
void PressKey(Qt::Key key) {
  QTest::keyClick(WriteOK->focusWidget(), key);
}

// Counts the events of one type that a widget receives.
class ActivationCounter : public QObject {
 public:
  ActivationCounter(QWidget* widget, QEvent::Type type) : type_(type) {
    widget->installEventFilter(this);
  }
  int count = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == type_) ++count;
    return false;
  }

 private:
  QEvent::Type type_;
};

}  // namespace

class TestWriteOK : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { runtest::CancelPendingAnswers(); }
  void look();
  void placement_data();
  void placement();
  void keyboard_data();
  void keyboard();
  void escapeDoesNothingTabMovesFocus();
  void comingBackFromAnotherProgramKeepsTheFocus();
  void lateActivationOfTheMainWindowLeavesTheKeysToTheDialog();
  void noChangesNothing();
  void yesWalksTheCursor_data();
  void yesWalksTheCursor();
  void yesOnTheLastCellOverwritesIt();
  void showingMakesNoNativeChildWindows();
};

void TestWriteOK::look() {
  QVERIFY(!WriteOK->isVisible());
  QVERIFY(WriteOK->windowFlags().testFlag(Qt::FramelessWindowHint));
  QCOMPARE(WriteOK->size(), QSize(271, 71));
  QCOMPARE(WriteOK->palette().color(QPalette::Window), QColor(166, 202, 240));
  QVERIFY(WriteOK->autoFillBackground());

  QCOMPARE(WriteOK->Label1->text(), QStringLiteral("Записать результат в таблицу?"));
  QCOMPARE(WriteOK->Label1->pos(), QPoint(16, 8));
  QCOMPARE(WriteOK->Label1->font().pixelSize(), 16);
  // The question fits the dialog beside its left margin.
  QVERIFY(WriteOK->Label1->geometry().right() < 271);

  QCOMPARE(WriteOK->Button1->text(), QStringLiteral("Да"));
  QCOMPARE(WriteOK->Button1->geometry(), QRect(144, 40, 57, 25));
  QCOMPARE(WriteOK->Button2->text(), QStringLiteral("Нет"));
  QCOMPARE(WriteOK->Button2->geometry(), QRect(64, 40, 57, 25));
  for (QPushButton* button : {WriteOK->Button1, WriteOK->Button2}) {
    QCOMPARE(button->font().pixelSize(), 13);
    QVERIFY(!button->isDefault());
    QVERIFY(!button->autoDefault());
    QCOMPARE(button->accessibleName(), button->text());
  }
  QCOMPARE(WriteOK->accessibleName(), WriteOK->Label1->text());
}

void TestWriteOK::placement_data() {
  QTest::addColumn<QPoint>("mainWindowAt");
  QTest::newRow("where the main window opened") << Form1->pos();
  QTest::newRow("main window moved") << QPoint(137, 91);
  QTest::newRow("main window at the origin") << QPoint(0, 0);
}

void TestWriteOK::placement() {
  QFETCH(QPoint, mainWindowAt);
  Form1->move(mainWindowAt);
  QTRY_COMPARE(Form1->pos(), mainWindowAt);

  QPoint shownAt, expected;
  QWidget* focused = nullptr;
  const auto seen = AnswerWriteOK(QStringLiteral("Нет"), [&] {
    QVERIFY(QTest::qWaitForWindowActive(WriteOK));
    shownAt = WriteOK->frameGeometry().topLeft();
    expected = Form1->frameGeometry().topLeft() + QPoint(48, 218);
    focused = QApplication::focusWidget();
  });
  QCOMPARE(WriteOK->ShowModal(), int(QDialog::Rejected));
  QVERIFY(seen->seen);
  QCOMPARE(shownAt, expected);
  QCOMPARE(focused, WriteOK->Button1);
  QVERIFY(!WriteOK->isVisible());
}

void TestWriteOK::keyboard_data() {
  QTest::addColumn<int>("key");
  QTest::addColumn<QString>("reading");
  QTest::newRow("Enter") << int(Qt::Key_Return) << QStringLiteral("3,01");
  QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << QStringLiteral("3,02");
  QTest::newRow("Space") << int(Qt::Key_Space) << QStringLiteral("3,03");
}

// With the focus on "Да", Enter and Space press it.
void TestWriteOK::keyboard() {
  QFETCH(int, key);
  QFETCH(QString, reading);
  SelectCell(2, 1);
  Form1->Label2->setText(reading);

  QWidget* focused = nullptr;
  const auto seen = AnswerWriteOK(QStringLiteral("Нет"), [&] {
    focused = WriteOK->focusWidget();
    PressKey(Qt::Key(key));
  });
  WriteOK->ShowModal();
  QVERIFY(seen->seen);
  QCOMPARE(focused, WriteOK->Button1);
  QVERIFY(!WriteOK->isVisible());
  QCOMPARE(Form1->tab_t[2][1]->text(), reading);
  QCOMPARE(CurRow(), 2);
  QCOMPARE(CurCol(), 2);
}

void TestWriteOK::escapeDoesNothingTabMovesFocus() {
  SelectCell(2, 3);
  Form1->Label2->setText(QStringLiteral("4,44"));
  const GridSnapshot before = Snapshot();

  bool visibleAfterEscape = false;
  QWidget *afterTab = nullptr, *afterSecondTab = nullptr;
  const auto seen = AnswerWriteOK(QStringLiteral("never pressed"), [&] {
    PressKey(Qt::Key_Escape);
    QTest::qWait(50);
    visibleAfterEscape = WriteOK->isVisible();
    PressKey(Qt::Key_Tab);
    afterTab = WriteOK->focusWidget();
    PressKey(Qt::Key_Tab);
    afterSecondTab = WriteOK->focusWidget();
    PressKey(Qt::Key_Tab);
    PressKey(Qt::Key_Return);  // presses "Нет", which has the focus now
  });
  WriteOK->ShowModal();
  QVERIFY(seen->seen);
  QVERIFY(visibleAfterEscape);
  QCOMPARE(afterTab, WriteOK->Button2);
  QCOMPARE(afterSecondTab, WriteOK->Button1);
  QVERIFY(!WriteOK->isVisible());
  QVERIFY(Snapshot() == before);
}

// The user tabbed to "Нет", went to another program and came back: Enter still presses "Нет".
void TestWriteOK::comingBackFromAnotherProgramKeepsTheFocus() {
  SelectCell(2, 4);
  Form1->Label2->setText(QStringLiteral("4,56"));
  const GridSnapshot before = Snapshot();
  QWidget* focusAfterReturn = nullptr;
  const auto seen = AnswerWriteOK(QStringLiteral("never pressed"), [&] {
    QVERIFY(QTest::qWaitForWindowActive(WriteOK));
    PressKey(Qt::Key_Tab);
    QApplication::setActiveWindow(nullptr);
    QTRY_VERIFY(!WriteOK->isActiveWindow());
    QApplication::setActiveWindow(WriteOK);
    QTRY_VERIFY(WriteOK->isActiveWindow());
    focusAfterReturn = WriteOK->focusWidget();
    PressKey(Qt::Key_Return);
  });
  WriteOK->ShowModal();
  QVERIFY(seen->seen);
  QCOMPARE(focusAfterReturn, WriteOK->Button2);
  QVERIFY(!WriteOK->isVisible());
  QVERIFY(Snapshot() == before);
}

// An activation of the main window that arrives while the dialog is shown (on a slow machine, one
// still queued from a message box closed just before) does not keep the keys from the dialog:
// Enter still presses "Да".
void TestWriteOK::lateActivationOfTheMainWindowLeavesTheKeysToTheDialog() {
  SelectCell(3, 2);
  Form1->Label2->setText(QStringLiteral("2,37"));
  ActivationCounter dialogDeactivations(WriteOK, QEvent::WindowDeactivate);
  QWidget* keyTarget = nullptr;
  const auto seen = AnswerWriteOK(QStringLiteral("Нет"), [&] {
    QVERIFY(QTest::qWaitForWindowActive(WriteOK));
    Form1->activateWindow();  // the late activation of the window that the dialog blocks
    QTRY_COMPARE(dialogDeactivations.count, 1);
    QTRY_VERIFY(WriteOK->isActiveWindow());
    keyTarget = QApplication::focusWidget();
    QTest::keyClick(keyTarget, Qt::Key_Return);
  });
  WriteOK->ShowModal();
  QVERIFY(seen->seen);
  QCOMPARE(keyTarget, WriteOK->Button1);
  QVERIFY(!WriteOK->isVisible());
  QCOMPARE(Form1->tab_t[3][2]->text(), QStringLiteral("2,37"));
  QCOMPARE(CurCol(), 3);
}

void TestWriteOK::noChangesNothing() {
  SelectCell(4, 5);
  Form1->Label2->setText(QStringLiteral("5,55"));
  const GridSnapshot before = Snapshot();
  const auto seen = AnswerWriteOK(QStringLiteral("Нет"));
  QCOMPARE(WriteOK->ShowModal(), int(QDialog::Rejected));
  QVERIFY(seen->seen);
  QVERIFY(Snapshot() == before);
  QCOMPARE(Form1->tab_t[4][5]->text(), QString());
}

void TestWriteOK::yesWalksTheCursor_data() {
  QTest::addColumn<int>("row");
  QTest::addColumn<int>("col");
  QTest::addColumn<int>("nextRow");
  QTest::addColumn<int>("nextCol");
  QTest::newRow("along the row (3,2)") << 3 << 2 << 3 << 3;
  QTest::newRow("row's last cell (3,5)") << 3 << 5 << 4 << 1;
  QTest::newRow("table 1 into table 2 (5,5)") << 5 << 5 << 6 << 1;
  QTest::newRow("table 2 along the row (6,4)") << 6 << 4 << 6 << 5;
  QTest::newRow("last cell (10,5) stays") << 10 << 5 << 10 << 5;
}

void TestWriteOK::yesWalksTheCursor() {
  QFETCH(int, row);
  QFETCH(int, col);
  QFETCH(int, nextRow);
  QFETCH(int, nextCol);
  SelectCell(row, col);
  QCOMPARE(CurRow(), row);
  QCOMPARE(CurCol(), col);
  const QString reading = QStringLiteral("%1,%2").arg(row).arg(col * 11, 2, 10, QLatin1Char('0'));
  Form1->Label2->setText(reading);
  GridSnapshot expected = Snapshot();
  expected.cells[(row - 1) * oberbeck::kMeasurements + (col - 1)] = reading;

  const auto seen = AnswerWriteOK(QStringLiteral("Да"));
  QCOMPARE(WriteOK->ShowModal(), int(QDialog::Rejected));
  QVERIFY(seen->seen);
  QVERIFY(!WriteOK->isVisible());

  const GridSnapshot after = Snapshot();
  QCOMPARE(after.cells, expected.cells);  // the reading, and nothing else
  QCOMPARE(after.row, nextRow);
  QCOMPARE(after.col, nextCol);
  for (int i = 1; i <= oberbeck::kRows; ++i) QCOMPARE(Form1->flag_y[i]->isChecked(), i == nextRow);
}

void TestWriteOK::yesOnTheLastCellOverwritesIt() {
  SelectCell(10, 5);
  for (const QString& reading : {QStringLiteral("7,01"), QStringLiteral("12,30")}) {
    Form1->Label2->setText(reading);
    const auto seen = AnswerWriteOK(QStringLiteral("Да"));
    WriteOK->ShowModal();
    QVERIFY(seen->seen);
    QCOMPARE(Form1->tab_t[10][5]->text(), reading);
    QCOMPARE(CurRow(), 10);
    QCOMPARE(CurCol(), 5);
  }
}

// However often the dialog is shown, the main window's widgets stay drawn into its one window: a
// native window for each would multiply the work of every repaint.
void TestWriteOK::showingMakesNoNativeChildWindows() {
  QCOMPARE(NativeChildren(), QStringList());
  for (int i = 0; i < 3; ++i) {
    QWindow* above = nullptr;
    QStringList nativeWhileShown;
    const auto seen = AnswerWriteOK(QStringLiteral("Нет"), [&] {
      above = WriteOK->windowHandle()->transientParent();
      nativeWhileShown = NativeChildren();
    });
    WriteOK->ShowModal();
    QVERIFY(seen->seen);
    QCOMPARE(nativeWhileShown, QStringList());
    QCOMPARE(NativeChildren(), QStringList());
    // Still kept above the main window.
    QVERIFY(above != nullptr);
    QCOMPARE(above, Form1->windowHandle());
  }
}

int main(int argc, char** argv) {
  return runtest::RunWindowTests<TestWriteOK>(argc, argv);
}

#include "test_write_ok.moc"
