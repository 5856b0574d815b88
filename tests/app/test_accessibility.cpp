// The bench for a screen reader and the keyboard: every control's accessible role, name and
// description as Qt's accessibility interface gives them, the stopwatch that carries and announces
// its reading, Shift+F10 and the context-menu key, Space on a switch and on a result cell.

#include <QAccessible>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <vector>

#include "accessibility/accessibility.h"
#include "run_test_support.h"

namespace {

using oberbeck::kMeasurements;
using oberbeck::kRows;

// A widget of the main window or of the dialog by its objectName ("Form1" and "WriteOK" are the
// windows themselves).
QWidget* Find(const QString& name) {
  if (name == Form1->objectName()) return Form1;
  if (name == WriteOK->objectName()) return WriteOK;
  if (auto* widget = Form1->findChild<QWidget*>(name)) return widget;
  return WriteOK->findChild<QWidget*>(name);
}

QAccessibleInterface* Accessible(QObject* object) {
  return QAccessible::queryAccessibleInterface(object);
}

// What assistive technology was told: the event, its object and that object's name at the time,
// and the start button as it was then.
struct Told {
  QAccessible::Event type;
  QObject* object;
  QString name;
  QString button;
  bool buttonEnabled;
};
std::vector<Told> told;

void Record(QAccessibleEvent* event) {
  QAccessibleInterface* iface = event->accessibleInterface();
  told.push_back({event->type(), event->object(),
                  iface != nullptr ? iface->text(QAccessible::Name) : QString(),
                  Form1->BitBtn1->text(), Form1->BitBtn1->isEnabled()});
  QAccessible::updateAccessibility(event);  // and on to Qt, as without the test
}

// Listens to the bench's announcements while it lives. (Offscreen, Qt's own update handler hears
// nothing: no screen-reader bridge makes accessibility active there.)
class Listening {
 public:
  Listening() {
    told.clear();
    previous_ = SetAccessibleEventSink(Record);
  }
  ~Listening() { SetAccessibleEventSink(previous_); }

 private:
  AccessibleEventSink previous_;
};

// Presses a key as the window system delivers it, shortcuts included.
void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyClick(Form1->windowHandle(), key, modifiers);
}

// The visible popup menu, if any.
QMenu* OpenMenu() {
  return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

void CloseMenus() {
  while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
}

}  // namespace

class TestAccessibility : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void rolesAndNames_data();
  void rolesAndNames();
  void everyControlIsNamed();
  void cellStates();
  void selectedCellIsDescribed();
  void popupMenu();
  void dialogSaysWhatItWrites();
  void stopwatchCarriesItsReading();
  void menuByKeyboard_data();
  void menuByKeyboard();
  void menuKeyFromTheWindowSystem();
  void arrowsAndSpaceOnTheSwitches();
  void spaceOnACell_data();
  void spaceOnACell();
  void stopAnnouncesTheReading();
};

void TestAccessibility::init() {
  // The keys go to the main window (a closed dialog may have left no window active).
  Form1->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(Form1));
}

void TestAccessibility::cleanup() {
  CloseMenus();
  Form1->TurnSwitchOn(1);
  Form1->Select_tab(1, 1);
}

void TestAccessibility::rolesAndNames_data() {
  QTest::addColumn<QString>("object");
  QTest::addColumn<int>("role");
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("description");  // a part of it; empty: none is required

  auto row = [](const QString& object, QAccessible::Role role, const QString& name,
                const QString& description = {}) {
    QTest::newRow(qPrintable(object)) << object << int(role) << name << description;
  };
  row("Form1", QAccessible::Window,
      ".:Kel:. Изучение динамики поступательного и вращательного движения твердого тела.");
  row("BitBtn1", QAccessible::Button, "Пуск", "секундомер");
  row("Label51", QAccessible::StaticText, "СЕКУНДОМЕР");
  row("Label2", QAccessible::StaticText, "Секундомер: 0,00 секунды");
  row("PaintBox1", QAccessible::Graphic, "Маятник Обербека", "груз");
  row("Image1", QAccessible::Graphic, "Линейка, сантиметры", "отметки 10");
  row("Bevel1", QAccessible::Separator, "");
  row("Label5", QAccessible::StaticText,
      "Таблица 1 - Экспериментальная зависимость времени падения груза от момента инерции "
      "привесок.");
  row("Label3", QAccessible::StaticText,
      "Таблица 2 - Экспериментальная зависимость времени падения груза от его массы.");
  row("GroupBox1", QAccessible::Grouping, "Примечание", "R = 0,025 м");
  row("Edit61", QAccessible::EditableText, "h, проходимый путь, м");
  row("Edit8", QAccessible::EditableText, "m, масса груза, кг");
  row("Edit9", QAccessible::EditableText, "r, расстояние привесок, м");
  for (int i = 1; i <= kRows; ++i) {
    const int inTable = i <= 5 ? i : i - 5;
    const QString meaning = i <= 5 ? QStringLiteral("Таблица 1, r%1").arg(inTable)
                                   : QStringLiteral("Таблица 2, m%1").arg(inTable);
    row(QStringLiteral("flag_y%1").arg(i), QAccessible::RadioButton,
        QStringLiteral("Строка %1").arg(i), meaning);
    row(QStringLiteral("ParamEdit%1").arg(i), QAccessible::EditableText,
        (i <= 5 ? QStringLiteral("r%1") : QStringLiteral("m%1")).arg(inTable), meaning);
    for (int j = 1; j <= kMeasurements; ++j)
      row(QStringLiteral("tab_t%1_%2").arg(i).arg(j), QAccessible::EditableText,
          QStringLiteral("t, строка %1, измерение %2").arg(i).arg(j));
  }
  row("WriteOK", QAccessible::Dialog, "Записать результат в таблицу?");
  row("Button1", QAccessible::Button, "Да");
  row("Button2", QAccessible::Button, "Нет");
}

void TestAccessibility::rolesAndNames() {
  QFETCH(QString, object);
  QFETCH(int, role);
  QFETCH(QString, name);
  QFETCH(QString, description);

  QWidget* widget = Find(object);
  QVERIFY2(widget != nullptr, qPrintable(object));
  QAccessibleInterface* iface = Accessible(widget);
  QVERIFY(iface != nullptr && iface->isValid());
  QCOMPARE(int(iface->role()), role);
  QCOMPARE(iface->text(QAccessible::Name), name);
  if (!description.isEmpty())
    QVERIFY2(iface->text(QAccessible::Description).contains(description),
             qPrintable(iface->text(QAccessible::Description)));
  // A screen reader reaches the control from its window.
  QAccessibleInterface* parent = iface->parent();
  QVERIFY(parent != nullptr);
  if (widget->isWindow()) return;
  QVERIFY(parent->indexOfChild(iface) >= 0);
}

void TestAccessibility::everyControlIsNamed() {
  // Every widget of both windows: no unnamed panel; only the dividing lines go without a name.
  QList<QWidget*> widgets = Form1->findChildren<QWidget*>();
  widgets << WriteOK << WriteOK->findChildren<QWidget*>();
  int checked = 0;
  for (QWidget* widget : widgets) {
    if (widget->inherits("QMenu") || widget->window()->inherits("QMenu")) continue;
    QAccessibleInterface* iface = Accessible(widget);
    const QString what = widget->objectName() + " (" + widget->metaObject()->className() + ")";
    QVERIFY2(iface != nullptr, qPrintable(what));
    QVERIFY2(iface->role() != QAccessible::Client && iface->role() != QAccessible::NoRole,
             qPrintable(what));
    if (iface->role() != QAccessible::Separator)
      QVERIFY2(!iface->text(QAccessible::Name).trimmed().isEmpty(), qPrintable(what));
    ++checked;
  }
  QVERIFY2(checked > 140, qPrintable(QString::number(checked)));  // 70 grid controls and more
}

void TestAccessibility::cellStates() {
  // The result cells are read-only, the parameter fields and the note box's fields are not; the
  // switch that is on says so.
  QVERIFY(Accessible(Form1->tab_t[4][2])->state().readOnly);
  QVERIFY(!Accessible(Form1->tab_t[4][2])->state().editable);
  QVERIFY(!Accessible(Form1->ParamEdit[4])->state().readOnly);
  QVERIFY(Accessible(Form1->ParamEdit[4])->state().editable);
  QVERIFY(!Accessible(Form1->Edit61)->state().readOnly);
  QVERIFY(Accessible(Form1->Edit61)->state().editable);
  // A read-only cell's text is read as text, not changed; the fields can be typed into.
  Form1->tab_t[4][2]->setText(QStringLiteral("4,39"));
  QAccessibleTextInterface* cellText = Accessible(Form1->tab_t[4][2])->textInterface();
  QVERIFY(cellText != nullptr);
  QCOMPARE(cellText->text(0, cellText->characterCount()), QStringLiteral("4,39"));
  QCOMPARE(cellText->text(2, 4), QStringLiteral("39"));
  QCOMPARE(Accessible(Form1->tab_t[4][2])->text(QAccessible::Value), QStringLiteral("4,39"));
  QVERIFY(Accessible(Form1->tab_t[4][2])->editableTextInterface() == nullptr);
  QVERIFY(Accessible(Form1->Edit61)->editableTextInterface() != nullptr);
  Form1->tab_t[4][2]->clear();
  // The stopwatch can hold the focus and cannot be changed.
  QVERIFY(Accessible(Form1->Label2)->state().focusable);
  QVERIFY(Accessible(Form1->Label2)->state().readOnly);
  QVERIFY(Accessible(Form1->flag_y[1])->state().checked);
  QVERIFY(!Accessible(Form1->flag_y[2])->state().checked);
  // A field's value is its text.
  QCOMPARE(Accessible(Form1->Edit8)->text(QAccessible::Value), QStringLiteral("0,050"));
}

void TestAccessibility::selectedCellIsDescribed() {
  auto selected = [](int row, int col) {
    return Accessible(Form1->tab_t[row][col])
        ->text(QAccessible::Description)
        .startsWith(QStringLiteral("Выбрана"));
  };
  QVERIFY(selected(1, 1));
  Form1->TurnSwitchOn(7);  // the cursor goes to (7, 1)
  Form1->Select_tab(7, 4);
  for (int i = 1; i <= kRows; ++i)
    for (int j = 1; j <= kMeasurements; ++j)
      QVERIFY2(selected(i, j) == (i == 7 && j == 4),
               qPrintable(QStringLiteral("%1,%2").arg(i).arg(j)));
}

void TestAccessibility::popupMenu() {
  QAccessibleInterface* menu = Accessible(Form1->PopupMenu1);
  QCOMPARE(menu->role(), QAccessible::PopupMenu);
  QCOMPARE(menu->text(QAccessible::Name), QStringLiteral("Меню окна"));
  QCOMPARE(menu->childCount(), 5);
  const QString names[] = {QStringLiteral("Сохранить результаты измерений в файл"),
                           QStringLiteral("Открыть результаты…"),
                           QStringLiteral("Обработка результатов…")};
  for (int i = 0; i < 3; ++i) {
    QCOMPARE(menu->child(i)->role(), QAccessible::MenuItem);
    QCOMPARE(menu->child(i)->text(QAccessible::Name), names[i]);
  }
  // After a separator, the sound cue's switch: a menu item that says whether it is on.
  QCOMPARE(menu->child(3)->role(), QAccessible::Separator);
  QAccessibleInterface* cue = menu->child(4);
  QCOMPARE(cue->role(), QAccessible::MenuItem);
  QVERIFY(cue->text(QAccessible::Name).startsWith(QStringLiteral("Звуковой сигнал на пути h")));
  QVERIFY(cue->state().checkable);
  QCOMPARE(bool(cue->state().checked), Form1->SoundCueOn());
}

void TestAccessibility::dialogSaysWhatItWrites() {
  // With the question a screen reader hears the reading and the cell that «Да» writes it into.
  Form1->TurnSwitchOn(3);
  Form1->Select_tab(3, 2);
  Form1->Label2->setText(QStringLiteral("2,57"));
  QString description;
  auto seen = runtest::AnswerWriteOK(QStringLiteral("Нет"), [&description] {
    description = Accessible(WriteOK)->text(QAccessible::Description);
  });
  Form1->OfferResult();
  Form1->Label2->setText(QStringLiteral("0,00"));
  QVERIFY(seen->seen);
  QCOMPARE(description, QStringLiteral("Секундомер: 2,57 секунды. Ячейка: строка 3, измерение 2"));
  QCOMPARE(Form1->tab_t[3][2]->text(), QString());  // «Нет» wrote nothing
  QVERIFY(Accessible(WriteOK->Button1)->text(QAccessible::Description).contains("ячейку"));
}

void TestAccessibility::stopwatchCarriesItsReading() {
  QLabel* clock = Form1->Label2;
  QAccessibleInterface* iface = Accessible(clock);
  QCOMPARE(iface->text(QAccessible::Value), QStringLiteral("0,00"));
  clock->setText(QStringLiteral("12,34"));
  QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Секундомер: 12,34 секунды"));
  QCOMPARE(iface->text(QAccessible::Value), QStringLiteral("12,34"));
  clock->setText(QStringLiteral("0,00"));
  QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Секундомер: 0,00 секунды"));
}

void TestAccessibility::menuByKeyboard_data() {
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

void TestAccessibility::menuByKeyboard() {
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

void TestAccessibility::menuKeyFromTheWindowSystem() {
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

void TestAccessibility::arrowsAndSpaceOnTheSwitches() {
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

void TestAccessibility::spaceOnACell_data() {
  QTest::addColumn<int>("row");
  QTest::addColumn<int>("col");
  QTest::addColumn<int>("shift");  // Shift held: not Space alone
  QTest::addColumn<int>("expectedCol");
  QTest::newRow("cell 3 of the row that is on") << 1 << 3 << 0 << 3;
  QTest::newRow("cell 5 of the row that is on") << 1 << 5 << 0 << 5;
  QTest::newRow("a row that is off") << 4 << 2 << 0 << 1;
  QTest::newRow("Shift+Space") << 1 << 4 << 1 << 1;
}

void TestAccessibility::spaceOnACell() {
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

void TestAccessibility::stopAnnouncesTheReading() {
  Form1->ParamEdit[1]->setText(QStringLiteral("0,1"));  // r of row 1, which is on
  Listening listening;
  // Start with Space on the focused button, let the stopwatch run a few ticks, stop with Space.
  Form1->BitBtn1->setFocus(Qt::TabFocusReason);
  Press(Qt::Key_Space);
  QVERIFY(Form1->State.Running);
  QCOMPARE(Form1->BitBtn1->text(), QStringLiteral("Стоп"));
  QTRY_VERIFY(Form1->State.ClockTime >= 0.05);
  // The ticks rewrite the stopwatch without flooding the screen reader.
  QVERIFY(told.empty());

  std::vector<QWidget*> focused;
  const QMetaObject::Connection focusWatch =
      QObject::connect(qApp, &QApplication::focusChanged,
                       [&focused](QWidget*, QWidget* now) { focused.push_back(now); });
  Press(Qt::Key_Space);
  QObject::disconnect(focusWatch);
  QVERIFY(!Form1->State.Running);  // far from h: no dialog is offered
  const QString reading = Form1->Label2->text();
  const QString spoken = QStringLiteral("Секундомер: %1 секунды").arg(reading);

  // Once the button reads "Пуск": the stopwatch's new name, and the focus on the stopwatch, so
  // that a screen reader speaks its name with the reading. The focus went there straight from the
  // button, never through the next control.
  QCOMPARE(int(told.size()), 1);
  QCOMPARE(told[0].type, QAccessible::NameChanged);
  QCOMPARE(told[0].object, Form1->Label2);
  QCOMPARE(told[0].name, spoken);
  QCOMPARE(told[0].button, QStringLiteral("Пуск"));
  QCOMPARE(QApplication::focusWidget(), Form1->Label2);
  QCOMPARE(focused, std::vector<QWidget*>{Form1->Label2});
  QVERIFY(Accessible(Form1->Label2)->state().focused);
  QCOMPARE(Accessible(Form1->Label2)->text(QAccessible::Name), spoken);
  QVERIFY(!Form1->BitBtn1->isEnabled());
  QCOMPARE(Accessible(Form1->BitBtn1)->text(QAccessible::Name), QStringLiteral("Пуск"));

  // The hold and the return: nothing more is announced, the bench is idle again and the focus is
  // back on the button.
  QTRY_VERIFY_WITH_TIMEOUT(Form1->BitBtn1->isEnabled(), 15000);
  QCOMPARE(int(told.size()), 1);
  QCOMPARE(QApplication::focusWidget(), Form1->BitBtn1);
  Form1->ParamEdit[1]->clear();
}

int main(int argc, char** argv) {
  return runtest::RunWindowTests<TestAccessibility>(argc, argv);
}

#include "test_accessibility.moc"
