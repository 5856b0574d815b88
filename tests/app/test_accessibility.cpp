// The bench for a screen reader: every control's accessible role, name and description as Qt's
// accessibility interface gives them, the states of the cells, fields and switches, the selected
// cell, the popup menu's items, the question that says what «Да» writes, the stopwatch that
// carries its reading, a field's text as one run, and the window's long title and what «Пуск» does
// said once.

#include <QAccessible>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "accessibility_test_support.h"
#include "run_test_support.h"

using accesstest::Accessible;
using accesstest::ActivateBench;
using accesstest::BackToRowOne;
using accesstest::Find;
using oberbeck::kMeasurements;
using oberbeck::kRows;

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
  void fieldTextIsOneRun();
  // Last: it leaves the window's short name.
  void titleAndStartSaidOnce();
};

void TestAccessibility::init() {
  // The keys go to the main window (a closed dialog may have left no window active).
  QVERIFY(ActivateBench());
}

void TestAccessibility::cleanup() {
  BackToRowOne();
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

void TestAccessibility::fieldTextIsOneRun() {
  // The text as one run of attributes from its first character to its last, in an editable field
  // and in a result cell: Orca speaks it run by run.
  Form1->ParamEdit[2]->setText(QStringLiteral("0,1"));
  Form1->tab_t[2][4]->setText(QStringLiteral("6,58"));
  for (QLineEdit* field : {Form1->ParamEdit[2], Form1->tab_t[2][4]}) {
    QAccessibleTextInterface* text = Accessible(field)->textInterface();
    QVERIFY(text != nullptr);
    for (int offset = 0; offset <= text->characterCount(); ++offset) {
      int start = -1, end = -1;
      text->attributes(offset, &start, &end);
      QCOMPARE(start, 0);
      QCOMPARE(end, int(field->text().size()));
    }
    QCOMPARE(text->text(0, text->characterCount()), field->text());
  }
  // Typed through the interface as a screen reader's user may: the field only.
  QAccessibleEditableTextInterface* editable =
      Accessible(Form1->ParamEdit[2])->editableTextInterface();
  QVERIFY(editable != nullptr);
  editable->replaceText(0, 3, QStringLiteral("0,02"));
  QCOMPARE(Form1->ParamEdit[2]->text(), QStringLiteral("0,02"));
  editable->insertText(4, QStringLiteral("5"));
  QCOMPARE(Form1->ParamEdit[2]->text(), QStringLiteral("0,025"));
  editable->deleteText(3, 5);
  QCOMPARE(Form1->ParamEdit[2]->text(), QStringLiteral("0,0"));
  QVERIFY(Accessible(Form1->tab_t[2][4])->editableTextInterface() == nullptr);
  Form1->ParamEdit[2]->clear();
  Form1->tab_t[2][4]->clear();
}

void TestAccessibility::titleAndStartSaidOnce() {
  // As the window opens, its long title and what «Пуск» does; once the focus has left the button,
  // the short forms for every return.
  QAccessibleInterface* window = Accessible(Form1);
  QAccessibleInterface* button = Accessible(Form1->BitBtn1);
  Form1->BitBtn1->setFocus();
  Form1->Edit61->setFocus(Qt::TabFocusReason);
  Form1->BitBtn1->setFocus(Qt::TabFocusReason);
  QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Маятник Обербека"));
  QCOMPARE(button->text(QAccessible::Description), QString());
  QCOMPARE(button->text(QAccessible::Name), QStringLiteral("Пуск"));
  // What the eye reads is unchanged.
  QCOMPARE(Form1->windowTitle(),
           QStringLiteral(".:Kel:. Изучение динамики поступательного и вращательного движения "
                          "твердого тела."));
}

int main(int argc, char** argv) {
  return runtest::RunWindowTests<TestAccessibility>(argc, argv);
}

#include "test_accessibility.moc"
