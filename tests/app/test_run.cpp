// A run through the real main window, as a student does it: the admission's error boxes, Start, the
// stopwatch and the falling load, Stop with the offer of the reading, the hold and the return to
// rest. The tick handlers are called directly where exact tick counts matter; one test lets the
// real timers run.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "picture/oberbek.h"
#include "picture/pixel_canvas.h"
#include "run_test_support.h"
#include "toolkit/ttimer.h"

using runtest::AnswerWriteOK;
using runtest::CloseNextBox;

namespace {

const QColor kRed(255, 0, 0);

// Types into a field as a student does: everything selected, then the new text (or deleted).
void Type(QLineEdit* edit, const QString& text) {
  edit->setFocus();
  edit->selectAll();
  if (text.isEmpty())
    QTest::keyClick(edit, Qt::Key_Backspace);
  else
    QTest::keyClicks(edit, text);
}

void PressStartStop() {
  QTest::mouseClick(Form1->BitBtn1, Qt::LeftButton);
}

QString Exact(double value) {
  return QString::asprintf("%.17g", value);
}

QColor Base(QLineEdit* edit) {
  return edit->palette().color(QPalette::Base);
}

// Runs the run timer's handler until the stopwatch has counted `ticks` hundredths since Start.
void TickTo(int ticks) {
  while (Form1->State.ClockTime < ticks / 100.0 - 0.005) Form1->Timer1Timer();
}

// Steps the return by hand until the button is enabled again; returns the number of 10 ms steps,
// or -1 when the return does not end within `limit` steps.
int StepReturn(int limit) {
  for (int steps = 0; steps < limit; ++steps) {
    if (Form1->BitBtn1->isEnabled()) return steps;
    Form1->Timer2Timer();
  }
  return Form1->BitBtn1->isEnabled() ? limit : -1;
}

// The first difference between two canvases, or an empty text.
QString FirstDifference(const oberbeck::PixelCanvas& a, const oberbeck::PixelCanvas& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return QStringLiteral("sizes differ");
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      if (a.Pixel(x, y) != b.Pixel(x, y))
        return QString::asprintf("pixel (%d, %d): %06x, expected %06x", x, y, a.Pixel(x, y),
                                 b.Pixel(x, y));
  return {};
}

// Counts how often a widget is shown.
class ShowCounter : public QObject {
 public:
  explicit ShowCounter(QWidget* widget) { widget->installEventFilter(this); }
  int shows = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Show) ++shows;
    return false;
  }
};

}  // namespace

class TestRun : public QObject {
  Q_OBJECT

 private slots:
  void cleanup();
  void startWithEmptyRowFieldShowsMessage1();
  void pointForCommaIsReportedAndNothingStarts();
  void studentRunWithReadingWritten();
  void offerAtTheEdges_data();
  void offerAtTheEdges();
  void realTimersRunAndReturnBehindTheDialog();
  void stopWithMalformedPathStillHoldsAndReturns();
  void keyboardStopGetsTheFocusBackAfterTheReturn();
  void keysPressTheFocusedButton_data();
  void keysPressTheFocusedButton();
  void heldEnterPressesOnce();
};

// A test that failed half-way leaves the bench idle for the next one: the run stopped, the return
// stepped to its end.
void TestRun::cleanup() {
  if (Form1->State.Running) {
    Form1->Edit61->setText(QStringLiteral("0,40"));
    const auto dialog = AnswerWriteOK(QStringLiteral("Нет"), {}, 2000);
    Form1->BitBtn1Click();
  }
  runtest::CancelPendingAnswers();
  if (!Form1->BitBtn1->isEnabled()) {
    if (Form1->Timer2->Interval() != 10) Form1->Timer2Timer();
    StepReturn(1000);
  }
  Form1->Edit61->setText(QStringLiteral("0,40"));
  QVERIFY(!Form1->State.Running);
  QVERIFY(Form1->BitBtn1->isEnabled());
}

// Right after start-up row 1 is on and its field empty.
void TestRun::startWithEmptyRowFieldShowsMessage1() {
  QCOMPARE(Form1->Label2->text(), QStringLiteral("0,00"));
  QCOMPARE(Form1->BitBtn1->text(), QStringLiteral("Пуск"));
  QVERIFY(Form1->BitBtn1->isEnabled());
  QVERIFY(!Form1->Timer1->Enabled());
  QVERIFY(!Form1->Timer2->Enabled());
  QVERIFY(Form1->flag_y[1]->isChecked());
  QVERIFY(Form1->ParamEdit[1]->text().isEmpty());

  const auto box = CloseNextBox();
  PressStartStop();
  QVERIFY(box->seen);
  QCOMPARE(box->title, QStringLiteral("Error"));
  QCOMPARE(box->text, QStringLiteral("Введите r - расстояние от оси вращения до привесок!"));
  QCOMPARE(Base(Form1->ParamEdit[1]), kRed);
  QVERIFY(Base(Form1->Edit8) != kRed);
  QVERIFY(!Form1->State.Running);
  QVERIFY(!Form1->Timer1->Enabled());
  QCOMPARE(Form1->BitBtn1->text(), QStringLiteral("Пуск"));
  QCOMPARE(Form1->Label2->text(), QStringLiteral("0,00"));
}

// "0.1" is no number with a decimal comma: the default error box reports it and no run starts.
void TestRun::pointForCommaIsReportedAndNothingStarts() {
  Type(Form1->ParamEdit[1], QStringLiteral("0.1"));
  const auto box = CloseNextBox();
  PressStartStop();
  QVERIFY(box->seen);
  QCOMPARE(box->title, QStringLiteral("Лабораторная работа №1.3"));
  QCOMPARE(box->text, QStringLiteral("'0.1' is not a valid floating point value."));
  // The press cleared the earlier red mark and coloured nothing.
  QCOMPARE(Base(Form1->ParamEdit[1]), Base(Form1->Edit8));
  QVERIFY(Base(Form1->ParamEdit[1]) != kRed);
  QVERIFY(!Form1->State.Running);
  QVERIFY(!Form1->Timer1->Enabled());
  QCOMPARE(Form1->BitBtn1->text(), QStringLiteral("Пуск"));
  QCOMPARE(Form1->Label2->text(), QStringLiteral("0,00"));
}

// r = 0,1 in row 1 with m = 0,050 and h = 0,40: the load falls, Stop at 6,50 offers the reading,
// "Да" writes it, and after the hold the load is wound back to rest.
void TestRun::studentRunWithReadingWritten() {
  QCOMPARE(Form1->Edit8->text(), QStringLiteral("0,050"));
  QCOMPARE(Form1->Edit61->text(), QStringLiteral("0,40"));
  Type(Form1->ParamEdit[1], QStringLiteral("0,1"));
  QCOMPARE(int(Form1->Cursor.CurRow), 1);
  QCOMPARE(int(Form1->Cursor.CurCol), 1);

  PressStartStop();
  QVERIFY(Form1->State.Running);
  QCOMPARE(Form1->BitBtn1->text(), QStringLiteral("Стоп"));
  QVERIFY(Form1->BitBtn1->isEnabled());
  QCOMPARE(Form1->Label2->text(), QStringLiteral("0,01"));
  QVERIFY(Form1->Timer1->Enabled());
  QCOMPARE(Form1->Timer1->Interval(), 2u);
  QVERIFY(!Form1->Timer2->Enabled());
  QCOMPARE(Base(Form1->ParamEdit[1]), Base(Form1->Edit8));

  // The stopwatch, the path and the picture at exact tick counts.
  struct Checkpoint {
    int ticks;
    const char* reading;
    double path;
    int pixels;
  };
  for (const Checkpoint& c : {Checkpoint{100, "1,00", 0.008841240003823239, 9},
                              Checkpoint{200, "2,00", 0.035364960015292955, 35}}) {
    TickTo(c.ticks);
    QCOMPARE(Form1->Label2->text(), QString::fromUtf8(c.reading));
    QCOMPARE(Exact(Form1->State.LoadPath), Exact(c.path));
    QCOMPARE(Form1->Oberbek->GetLoadPos(), c.pixels);
    // The picture follows at once: the red marker on row P + 98, the thread down to the load.
    const oberbeck::PixelCanvas& canvas = Form1->Canvas();
    QCOMPARE(canvas.Pixel(206, c.pixels + 98), oberbeck::clRed);
    QCOMPARE(canvas.Pixel(253, c.pixels + 98), oberbeck::clRed);
    QCOMPARE(canvas.Pixel(205, c.pixels + 98), oberbeck::clBlue);
    QCOMPARE(canvas.Pixel(231, c.pixels + 89), oberbeck::clBlack);
  }
  TickTo(650);
  QCOMPARE(Form1->Label2->text(), QStringLiteral("6,50"));
  QCOMPARE(Form1->State.ClockTime, 6.5);
  const std::int32_t posAtStop = Form1->Oberbek->GetLoadPos();
  QCOMPARE(posAtStop, std::int32_t(std::nearbyint(Form1->State.LoadPath * 1000.0L)));

  bool holdDuringDialog = false;
  const auto dialog = AnswerWriteOK(QStringLiteral("Да"), [&] {
    holdDuringDialog = !Form1->State.Running && !Form1->BitBtn1->isEnabled() &&
                       Form1->Timer2->Enabled() && Form1->Timer2->Interval() == 5000 &&
                       !Form1->Timer1->Enabled();
  });
  PressStartStop();
  QVERIFY(dialog->seen);
  QVERIFY(holdDuringDialog);
  QCOMPARE(Form1->tab_t[1][1]->text(), QStringLiteral("6,50"));
  QCOMPARE(int(Form1->Cursor.CurRow), 1);
  QCOMPARE(int(Form1->Cursor.CurCol), 2);
  QCOMPARE(Form1->BitBtn1->text(), QStringLiteral("Пуск"));
  QVERIFY(!Form1->BitBtn1->isEnabled());
  QVERIFY(!Form1->State.Running);
  QVERIFY(!Form1->Timer1->Enabled());
  QVERIFY(Form1->Timer2->Enabled());
  QCOMPARE(Form1->Timer2->Interval(), 5000u);

  // The hold ends: the interval becomes 10 and nothing moves yet.
  Form1->Timer2Timer();
  QCOMPARE(Form1->Timer2->Interval(), 10u);
  QVERIFY(Form1->Timer2->Enabled());
  QCOMPARE(Form1->Oberbek->GetLoadPos(), posAtStop);
  QVERIFY(!Form1->BitBtn1->isEnabled());

  // One pixel per step back to the top; the last step resets the apparatus.
  QCOMPARE(StepReturn(1000), int(posAtStop));
  QCOMPARE(Form1->Oberbek->GetLoadPos(), 0);
  QVERIFY(!Form1->Timer2->Enabled());
  QCOMPARE(Form1->BitBtn1->text(), QStringLiteral("Пуск"));
  QCOMPARE(Form1->Label2->text(), QStringLiteral("6,50"));

  // At rest the picture is that of a fresh window's first painting with the weights at r = 0,1.
  oberbeck::SimulationState restState;
  restState.WeightDist = Form1->State.WeightDist;
  QCOMPARE(restState.WeightDist, 0.1);
  oberbeck::PixelCanvas rest(Form1->Canvas().Width(), Form1->Canvas().Height(),
                             oberbeck::clMoneyGreen);
  oberbeck::TOberbek restModel(rest, restState);
  restModel.Reset();
  restModel.DrawScene();
  for (int y = 90; y <= 105; ++y)
    for (int x = 205; x <= 254; ++x) QCOMPARE(Form1->Canvas().Pixel(x, y), rest.Pixel(x, y));
  QCOMPARE(FirstDifference(Form1->Canvas(), rest), QString());
}

void TestRun::offerAtTheEdges_data() {
  QTest::addColumn<QString>("h");
  QTest::addColumn<int>("ticks");
  QTest::addColumn<bool>("offered");
  QTest::newRow("h 0,40 at 6,29") << QStringLiteral("0,40") << 629 << false;
  QTest::newRow("h 0,40 at 6,30") << QStringLiteral("0,40") << 630 << true;
  QTest::newRow("h 0,40 at 7,13") << QStringLiteral("0,40") << 713 << true;
  QTest::newRow("h 0,40 at 7,14") << QStringLiteral("0,40") << 714 << false;
  QTest::newRow("h 0 at 2,37") << QStringLiteral("0") << 237 << true;
  QTest::newRow("h 0 at 2,38") << QStringLiteral("0") << 238 << false;
}

// Stop offers the reading exactly while h lies within 0.05 m of the path (r = 0,1, m = 0,050).
void TestRun::offerAtTheEdges() {
  QFETCH(QString, h);
  QFETCH(int, ticks);
  QFETCH(bool, offered);
  Type(Form1->ParamEdit[1], QStringLiteral("0,1"));
  Type(Form1->Edit61, h);
  PressStartStop();
  QVERIFY(Form1->State.Running);
  TickTo(ticks);
  QCOMPARE(Form1->Label2->text(), QString::asprintf("%d,%02d", ticks / 100, ticks % 100));

  ShowCounter counter(WriteOK);
  const auto dialog = AnswerWriteOK(QStringLiteral("Нет"));
  PressStartStop();  // returns once the dialog, if any, has been answered
  QCOMPARE(counter.shows > 0, offered);
  QCOMPARE(dialog->seen, offered);
  QVERIFY(Form1->Timer2->Enabled());
  QCOMPARE(Form1->Timer2->Interval(), 5000u);
}

// The real timers: a run of a quarter of a second or more with h = 0, Stop, the dialog left open
// while the hold and the return go on behind it, then "Нет".
void TestRun::realTimersRunAndReturnBehindTheDialog() {
  Type(Form1->ParamEdit[1], QStringLiteral("0,1"));
  Type(Form1->Edit61, QStringLiteral("0"));
  const int row = Form1->Cursor.CurRow, col = Form1->Cursor.CurCol;
  const QString cell = Form1->tab_t[row][col]->text();
  PressStartStop();
  QVERIFY(Form1->State.Running);
  // The run timer ticks (at most every 10 ms) while the test waits; Stop still offers the reading
  // for h = 0 up to 2,37.
  QTRY_VERIFY_WITH_TIMEOUT(Form1->State.ClockTime >= 0.25, 20000);

  QString readingInDialog;
  bool returnedBehindDialog = false;
  const auto dialog = AnswerWriteOK(QStringLiteral("Нет"), [&] {
    readingInDialog = Form1->Label2->text();
    // 5 s of hold and a few 10 ms steps of return.
    QTRY_VERIFY_WITH_TIMEOUT(Form1->BitBtn1->isEnabled(), 20000);
    returnedBehindDialog = WriteOK->isVisible();
  });
  PressStartStop();
  const QString reading = Form1->Label2->text();
  QVERIFY(dialog->seen);
  QVERIFY(returnedBehindDialog);
  QCOMPARE(readingInDialog, reading);  // the stopwatch stood still
  QVERIFY(reading != QStringLiteral("0,01"));
  QCOMPARE(Form1->tab_t[row][col]->text(), cell);  // "Нет" wrote nothing
  QCOMPARE(int(Form1->Cursor.CurRow), row);
  QCOMPARE(int(Form1->Cursor.CurCol), col);
  QVERIFY(Form1->BitBtn1->isEnabled());
  QVERIFY(!Form1->Timer1->Enabled());
  QVERIFY(!Form1->Timer2->Enabled());
  QCOMPARE(Form1->Oberbek->GetLoadPos(), 0);
  Type(Form1->Edit61, QStringLiteral("0,40"));
}

// h edited into "abc" during the run: Stop reports it, offers nothing, and the hold and the return
// follow as usual.
void TestRun::stopWithMalformedPathStillHoldsAndReturns() {
  Type(Form1->ParamEdit[1], QStringLiteral("0,1"));
  PressStartStop();
  QVERIFY(Form1->State.Running);
  TickTo(50);
  Type(Form1->Edit61, QStringLiteral("abc"));

  const auto box = CloseNextBox();
  ShowCounter counter(WriteOK);
  const auto dialog = AnswerWriteOK(QStringLiteral("Нет"));  // closes it, were it offered
  PressStartStop();  // the dialog, if offered, would have been shown and answered inside the press
  QCOMPARE(counter.shows, 0);
  QVERIFY(!dialog->seen);
  QVERIFY(box->seen);
  QCOMPARE(box->title, QStringLiteral("Лабораторная работа №1.3"));
  QCOMPARE(box->text, QStringLiteral("'abc' is not a valid floating point value."));
  QVERIFY(!Form1->State.Running);
  QCOMPARE(Form1->BitBtn1->text(), QStringLiteral("Пуск"));
  QVERIFY(!Form1->BitBtn1->isEnabled());
  QVERIFY(!Form1->Timer1->Enabled());
  QVERIFY(Form1->Timer2->Enabled());
  QCOMPARE(Form1->Timer2->Interval(), 5000u);
  QCOMPARE(Form1->Label2->text(), QStringLiteral("0,50"));

  const std::int32_t posAtStop = Form1->Oberbek->GetLoadPos();
  Form1->Timer2Timer();  // the hold's end
  QCOMPARE(StepReturn(1000), std::max(int(posAtStop), 1));
  QCOMPARE(Form1->Oberbek->GetLoadPos(), 0);
  QVERIFY(!Form1->Timer2->Enabled());
  QCOMPARE(counter.shows, 0);
  Type(Form1->Edit61, QStringLiteral("0,40"));
}

// Start and Stop pressed with Space: the disabled button loses the focus during the hold and the
// return, and gets it back when it can be pressed again - unless the student has moved on.
void TestRun::keyboardStopGetsTheFocusBackAfterTheReturn() {
  Type(Form1->ParamEdit[1], QStringLiteral("0,1"));
  Form1->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(Form1));
  for (const bool moveOn : {false, true}) {
    Form1->BitBtn1->setFocus();
    QVERIFY(Form1->BitBtn1->hasFocus());
    QTest::keyClick(Form1->BitBtn1, Qt::Key_Space);
    QVERIFY(Form1->State.Running);
    TickTo(20);  // far from h: no offer
    QTest::keyClick(Form1->BitBtn1, Qt::Key_Space);
    QVERIFY(!Form1->State.Running);
    QVERIFY(!Form1->BitBtn1->hasFocus());
    if (moveOn) Form1->Edit8->setFocus();
    Form1->Timer2Timer();  // the hold's end
    QVERIFY(StepReturn(1000) > 0);
    QVERIFY(Form1->BitBtn1->isEnabled());
    if (moveOn)
      QVERIFY(Form1->Edit8->hasFocus());
    else
      QVERIFY(Form1->BitBtn1->hasFocus());
  }
}

void TestRun::keysPressTheFocusedButton_data() {
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("modifiers");
  QTest::addColumn<bool>("presses");
  QTest::newRow("Enter") << int(Qt::Key_Return) << int(Qt::NoModifier) << true;
  QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << true;
  QTest::newRow("keypad Enter, no keypad flag")
      << int(Qt::Key_Enter) << int(Qt::NoModifier) << true;
  QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier) << true;
  QTest::newRow("Ctrl+Enter") << int(Qt::Key_Return) << int(Qt::ControlModifier) << false;
  QTest::newRow("a letter") << int(Qt::Key_S) << int(Qt::NoModifier) << false;
}

// Enter and Space on the focused Start/Stop button start a run and stop it again, as a click does;
// other keys leave it alone.
void TestRun::keysPressTheFocusedButton() {
  QFETCH(int, key);
  QFETCH(int, modifiers);
  QFETCH(bool, presses);
  Type(Form1->ParamEdit[1], QStringLiteral("0,1"));
  Form1->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(Form1));
  Form1->BitBtn1->setFocus();
  QVERIFY(Form1->BitBtn1->hasFocus());

  const auto press = [&] {
    QTest::keyClick(Form1->BitBtn1, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
  };
  press();
  QCOMPARE(Form1->State.Running, presses);
  if (!presses) return;
  QCOMPARE(Form1->BitBtn1->text(), QStringLiteral("Стоп"));
  TickTo(20);  // far from h: no offer
  QVERIFY(Form1->BitBtn1->hasFocus());
  press();
  QVERIFY(!Form1->State.Running);
  QCOMPARE(Form1->BitBtn1->text(), QStringLiteral("Пуск"));
  QVERIFY(Form1->Timer2->Enabled());  // the hold has begun
}

// A held Enter presses the button once: the key's repeats do not stop the run it started.
void TestRun::heldEnterPressesOnce() {
  Type(Form1->ParamEdit[1], QStringLiteral("0,1"));
  Form1->BitBtn1->setFocus();
  QTest::keyPress(Form1->BitBtn1, Qt::Key_Return);
  QVERIFY(Form1->State.Running);
  for (int i = 0; i < 3; ++i) {
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(Form1->BitBtn1, &repeat);
  }
  QTest::keyRelease(Form1->BitBtn1, Qt::Key_Return);
  QVERIFY(Form1->State.Running);
}

int main(int argc, char** argv) {
  return runtest::RunWindowTests<TestRun>(argc, argv);
}

#include "test_run.moc"
