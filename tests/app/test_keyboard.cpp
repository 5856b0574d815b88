// The bench by the keyboard: Shift+F10 and the context-menu key open the menu at the focused
// control, the arrow keys and Space on the switches, Space on a result cell, a first Tab into an
// empty field that moves no caret, and Alt with the note box's letters in both layouts.

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

#include "accessibility_test_support.h"
#include "run_test_support.h"

namespace {

using accesstest::Accessible;
using accesstest::ActivateBench;
using accesstest::BackToRowOne;
using accesstest::Find;
using accesstest::Press;

// The visible popup menu, if any.
QMenu* OpenMenu() {
  return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

}  // namespace

class TestKeyboard : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void menuByKeyboard_data();
  void menuByKeyboard();
  void menuKeyFromTheWindowSystem();
  void arrowsAndSpaceOnTheSwitches();
  void spaceOnACell_data();
  void spaceOnACell();
  void firstTabToAnEmptyFieldMovesNoCaret();
  void noteFieldsByKeys_data();
  void noteFieldsByKeys();
};

void TestKeyboard::init() {
  // The keys go to the main window (a closed dialog may have left no window active).
  QVERIFY(ActivateBench());
}

void TestKeyboard::cleanup() {
  BackToRowOne();
}

void TestKeyboard::menuByKeyboard_data() {
  QTest::addColumn<QString>("focus");
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("modifiers");
  QTest::addColumn<bool>("windowMenu");  // the window's popup menu, or the field's own menu

  const int shift = int(Qt::ShiftModifier);
  QTest::newRow("Shift+F10 on the start button") << "BitBtn1" << int(Qt::Key_F10) << shift << true;
  QTest::newRow("menu key on the start button") << "BitBtn1" << int(Qt::Key_Menu) << 0 << true;
  QTest::newRow("Shift+F10 on a switch") << "flag_y1" << int(Qt::Key_F10) << shift << true;
  QTest::newRow("menu key on a switch") << "flag_y1" << int(Qt::Key_Menu) << 0 << true;
  QTest::newRow("Shift+F10 in a text field") << "Edit61" << int(Qt::Key_F10) << shift << false;
  QTest::newRow("menu key in a text field") << "ParamEdit2" << int(Qt::Key_Menu) << 0 << false;
}

void TestKeyboard::menuByKeyboard() {
  QFETCH(QString, focus);
  QFETCH(int, key);
  QFETCH(int, modifiers);
  QFETCH(bool, windowMenu);

  QWidget* target = Find(focus);
  target->setFocus(Qt::TabFocusReason);
  QCOMPARE(QApplication::focusWidget(), target);
  QVERIFY(OpenMenu() == nullptr);
  Press(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
  QTRY_VERIFY(OpenMenu() != nullptr);
  QMenu* menu = OpenMenu();
  QCOMPARE(menu == Form1->PopupMenu1, windowMenu);
  // The menu opens at the control, not wherever the mouse pointer happens to be; Qt moves it left
  // or up only as far as it takes to keep it on the screen (a field's Russian menu is wide).
  const QRect around =
      QRect(target->mapToGlobal(QPoint(0, 0)), target->size()).adjusted(-2, -2, 2, 2);
  const QRect shown = menu->geometry();
  const QRect screen = menu->screen()->geometry();
  const bool x = (shown.left() >= around.left() && shown.left() <= around.right()) ||
                 (shown.left() < around.left() && shown.right() >= screen.right() - 2);
  const bool y = (shown.top() >= around.top() && shown.top() <= around.bottom()) ||
                 (shown.top() < around.top() && shown.bottom() >= screen.bottom() - 2);
  QVERIFY2(x && y, qPrintable(QStringLiteral("menu at %1,%2 %3x%4, control around %5,%6")
                                  .arg(shown.x())
                                  .arg(shown.y())
                                  .arg(shown.width())
                                  .arg(shown.height())
                                  .arg(around.x())
                                  .arg(around.y())));
  // Escape closes it and leaves the focus where it was.
  QTest::keyClick(menu, Qt::Key_Escape);
  QTRY_VERIFY(OpenMenu() == nullptr);
  QCOMPARE(QApplication::focusWidget(), target);
}

void TestKeyboard::menuKeyFromTheWindowSystem() {
  // Where the window system turns the context-menu key into a keyboard context-menu event for the
  // window (X11, Windows), the focused control's menu opens, and the key that follows does not open
  // it a second time.
  Form1->BitBtn1->setFocus(Qt::TabFocusReason);
  const QPoint centre = Form1->BitBtn1->geometry().center();
  QContextMenuEvent event(QContextMenuEvent::Keyboard, centre, Form1->mapToGlobal(centre));
  QApplication::sendEvent(Form1->windowHandle(), &event);
  QTRY_VERIFY(OpenMenu() == Form1->PopupMenu1);
  Press(Qt::Key_Menu);
  QVERIFY(OpenMenu() == Form1->PopupMenu1);
  int menus = 0;
  for (QWidget* top : QApplication::topLevelWidgets())
    menus += top->inherits("QMenu") && top->isVisible();
  QCOMPARE(menus, 1);
}

void TestKeyboard::arrowsAndSpaceOnTheSwitches() {
  // Tab from the start button reaches the switch that is on; the arrow keys move through the
  // switches, turning on the one they reach, as in a group of radio buttons, and the cursor
  // follows.
  Form1->BitBtn1->setFocus(Qt::TabFocusReason);
  Press(Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), Form1->flag_y[1]);
  Press(Qt::Key_Down);
  QCOMPARE(QApplication::focusWidget(), Form1->flag_y[2]);
  QVERIFY(Form1->flag_y[2]->isChecked());
  QVERIFY(!Form1->flag_y[1]->isChecked());
  QCOMPARE(int(Form1->Cursor.CurRow), 2);
  QVERIFY(Accessible(Form1->flag_y[2])->state().checked);
  // Space on the switch that is on changes nothing.
  Form1->Select_tab(2, 3);
  Press(Qt::Key_Space);
  QVERIFY(Form1->flag_y[2]->isChecked());
  QCOMPARE(int(Form1->Cursor.CurCol), 3);
  // Space on a switch that is off (focused by a click, say) turns it on.
  Form1->flag_y[8]->setFocus(Qt::MouseFocusReason);
  Press(Qt::Key_Space);
  QVERIFY(Form1->flag_y[8]->isChecked());
  QVERIFY(!Form1->flag_y[2]->isChecked());
  QCOMPARE(int(Form1->Cursor.CurRow), 8);
  QCOMPARE(int(Form1->Cursor.CurCol), 1);
}

void TestKeyboard::spaceOnACell_data() {
  QTest::addColumn<int>("row");
  QTest::addColumn<int>("col");
  QTest::addColumn<int>("shift");  // Shift held: not Space alone
  QTest::addColumn<int>("expectedCol");
  QTest::newRow("cell 3 of the row that is on") << 1 << 3 << 0 << 3;
  QTest::newRow("cell 5 of the row that is on") << 1 << 5 << 0 << 5;
  QTest::newRow("a row that is off") << 4 << 2 << 0 << 1;
  QTest::newRow("Shift+Space") << 1 << 4 << 1 << 1;
}

void TestKeyboard::spaceOnACell() {
  QFETCH(int, row);
  QFETCH(int, col);
  QFETCH(int, shift);
  QFETCH(int, expectedCol);
  // Tab reaches the cell without selecting it; Space then selects it, as a click would.
  QLineEdit* cell = Form1->tab_t[row][col];
  cell->setFocus(Qt::TabFocusReason);
  QCOMPARE(int(Form1->Cursor.CurCol), 1);
  Press(Qt::Key_Space, shift ? Qt::ShiftModifier : Qt::NoModifier);
  QCOMPARE(int(Form1->Cursor.CurRow), 1);
  QCOMPARE(int(Form1->Cursor.CurCol), expectedCol);
  QCOMPARE(cell->text(), QString());  // nothing typed into the read-only cell
}

void TestKeyboard::firstTabToAnEmptyFieldMovesNoCaret() {
  // A field never focused before, empty: Tab selects all in it, which must move no caret that a
  // screen reader has not heard of before the focus (or Orca speaks nothing).
  Form1->TurnSwitchOn(4);
  QLineEdit* fields[] = {Form1->ParamEdit[4], Form1->tab_t[4][3]};
  for (QLineEdit* field : fields) {
    QVERIFY(field->text().isEmpty());
    int moves = 0;
    const QMetaObject::Connection watch =
        QObject::connect(field, &QLineEdit::cursorPositionChanged, [&moves] { ++moves; });
    field->setFocus(Qt::TabFocusReason);
    QObject::disconnect(watch);
    QVERIFY(field->hasFocus());
    QCOMPARE(moves, 0);
  }
}

void TestKeyboard::noteFieldsByKeys_data() {
  QTest::addColumn<int>("key");
  QTest::addColumn<QString>("field");
  QTest::newRow("Alt+H") << int(Qt::Key_H) << "Edit61";
  QTest::newRow("Alt+M") << int(Qt::Key_M) << "Edit8";
  QTest::newRow("Alt+R") << int(Qt::Key_R) << "Edit9";
  QTest::newRow("Alt+Р, the Russian layout's H") << 0x0420 << "Edit61";
  QTest::newRow("Alt+Ь, the Russian layout's M") << 0x042C << "Edit8";
  QTest::newRow("Alt+К, the Russian layout's R") << 0x041A << "Edit9";
}

void TestKeyboard::noteFieldsByKeys() {
  QFETCH(int, key);
  QFETCH(QString, field);
  Form1->BitBtn1->setFocus();
  const QString texts = Form1->Edit61->text() + Form1->Edit8->text() + Form1->Edit9->text();
  // With the letter's text, as the window system gives it (Qt Test's key clicks take Latin-1 keys
  // only).
  const QString letter = QString(QChar(key)).toLower();
  QTest::sendKeyEvent(QTest::Press, Form1->windowHandle(), Qt::Key(key), letter, Qt::AltModifier);
  QTest::sendKeyEvent(QTest::Release, Form1->windowHandle(), Qt::Key(key), letter, Qt::AltModifier);
  QCOMPARE(QApplication::focusWidget(), Find(field));
  QCOMPARE(Form1->Edit61->text() + Form1->Edit8->text() + Form1->Edit9->text(), texts);
  Form1->BitBtn1->setFocus();
}

int main(int argc, char** argv) {
  return runtest::RunWindowTests<TestKeyboard>(argc, argv);
}

#include "test_keyboard.moc"
