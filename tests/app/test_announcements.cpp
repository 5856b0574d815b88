// What the bench tells a screen reader: the stopwatch's reading at Stop, with the focus on the
// stopwatch and where the marker stopped, the sound cue's switch turned on and off, the next cell
// after «Да», and the saved file.

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <vector>

#include "accessibility/accessibility.h"
#include "accessibility_test_support.h"
#include "run_test_support.h"
#include "toolkit/paint_box.h"

namespace {

using accesstest::Accessible;
using accesstest::ActivateBench;
using accesstest::BackToRowOne;
using accesstest::Press;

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

// What the bench last announced: its notification's name, which nobody sees (no size) and a screen
// reader speaks as it is shown.
QString Announced() {
  auto* notice = Form1->findChild<QWidget*>(QStringLiteral("Announcement"));
  if (notice == nullptr || !notice->isVisible() || !notice->size().isEmpty()) return {};
  QAccessibleInterface* iface = Accessible(notice);
  if (iface == nullptr || iface->role() != QAccessible::Notification) return {};
  return iface->text(QAccessible::Name);
}

}  // namespace

class TestAnnouncements : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void stopAnnouncesTheReading();
  void cueItemSaysOnOrOff();
  void yesSaysTheNextCell();
  void saveIsSaid();
  void theLastDelayedAnnouncementIsSaid();
};

void TestAnnouncements::init() {
  // The keys go to the main window (a closed dialog may have left no window active).
  QVERIFY(ActivateBench());
}

void TestAnnouncements::cleanup() {
  BackToRowOne();
}

void TestAnnouncements::stopAnnouncesTheReading() {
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
  // Where the marker stopped, as the ruler shows it: the picture's and the stopwatch's description,
  // and said after the reading (no question came).
  const QString place = Accessible(Form1->PaintBox1)->text(QAccessible::Description);
  QVERIFY2(place.startsWith(QStringLiteral("Красная черта груза против отметки ")) &&
               place.contains(QStringLiteral(" см линейки, отметка h — 50,0 см: черта не дошла "
                                             "до h ")),
           qPrintable(place));
  QCOMPARE(Accessible(Form1->Label2)->text(QAccessible::Description), place);
  QTRY_COMPARE(Announced(), place);
  QTRY_VERIFY_WITH_TIMEOUT(Form1->BitBtn1->isEnabled(), 15000);
  QCOMPARE(int(told.size()), 1);
  // At rest again, the picture is described as at rest.
  QVERIFY(!Accessible(Form1->PaintBox1)->text(QAccessible::Description).contains("отметки"));
  QCOMPARE(QApplication::focusWidget(), Form1->BitBtn1);
  Form1->ParamEdit[1]->clear();
}

void TestAnnouncements::cueItemSaysOnOrOff() {
  QAccessibleInterface* cue = Accessible(Form1->PopupMenu1)->child(4);
  QVERIFY(!Form1->SoundCueOn());
  QCOMPARE(cue->text(QAccessible::Name), QStringLiteral("Звуковой сигнал на пути h, выключен"));
  QCOMPARE(Accessible(Form1->PopupMenu1)->indexOfChild(cue), 4);
  // Turned on from the menu: said once the menu has closed, and heard on from then.
  Form1->SoundCueItem->trigger();
  QTRY_VERIFY(Announced().startsWith(QStringLiteral("Звуковой сигнал на пути h включён")));
  QVERIFY(cue->state().checked);
  QVERIFY(cue->text(QAccessible::Name).startsWith(QStringLiteral("Звуковой сигнал на пути h")));
  QVERIFY(cue->text(QAccessible::Name).endsWith(QStringLiteral(", включён")));
  Form1->SoundCueItem->trigger();
  QTRY_COMPARE(Announced(), QStringLiteral("Звуковой сигнал на пути h выключен"));
  QVERIFY(!cue->state().checked);
  QCOMPARE(cue->text(QAccessible::Name), QStringLiteral("Звуковой сигнал на пути h, выключен"));
}

void TestAnnouncements::yesSaysTheNextCell() {
  Form1->TurnSwitchOn(3);
  Form1->Select_tab(3, 2);
  Form1->Label2->setText(QStringLiteral("2,57"));
  auto seen = runtest::AnswerWriteOK(QStringLiteral("Да"), {});
  Form1->OfferResult();
  Form1->Label2->setText(QStringLiteral("0,00"));
  QVERIFY(seen->seen);
  QCOMPARE(Form1->tab_t[3][2]->text(), QStringLiteral("2,57"));
  QTRY_COMPARE(Announced(), QStringLiteral("Записано. Следующая ячейка: строка 3, измерение 3"));
  Form1->tab_t[3][2]->clear();
}

void TestAnnouncements::saveIsSaid() {
  QTemporaryDir dir;
  const QString before = QDir::currentPath();
  QVERIFY(QDir::setCurrent(dir.path()));
  Form1->N1Click();
  QDir::setCurrent(before);
  QVERIFY(QFile::exists(dir.filePath(QStringLiteral("Результаты измерений.html"))));
  QTRY_COMPARE(Announced(), QStringLiteral("Файл «Результаты измерений.html» записан"));
}

// Changes made in quick succession (the group window's sort order, a key held down) each ask for
// an announcement after a pause: the last asked is what stays said, though an earlier one asked for
// a longer pause, as a timer per announcement firing out of order would make it.
void TestAnnouncements::theLastDelayedAnnouncementIsSaid() {
  Announce(Form1, QStringLiteral("по столбцу «Строк (табл. 1)»"), 400);
  Announce(Form1, QStringLiteral("по столбцу «Отсчётов»"), 50);
  QTRY_COMPARE(Announced(), QStringLiteral("по столбцу «Отсчётов»"));
  QTest::qWait(600);
  QCOMPARE(Announced(), QStringLiteral("по столбцу «Отсчётов»"));
}

int main(int argc, char** argv) {
  return runtest::RunWindowTests<TestAnnouncements>(argc, argv);
}

#include "test_announcements.moc"
