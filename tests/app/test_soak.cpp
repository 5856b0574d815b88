// Soak: a thousand complete runs through the real main window, as a long lab session would make
// them: Start, the ticks of the fall, Stop (answered "Да" or "Нет", or too early for an offer), the
// hold, the return to rest, and a save of the report every fifty runs. At the end the tables hold
// exactly the readings that were accepted, every run came back to rest, and the program's resident
// memory did not grow between run 100 and run 1000.

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <array>
#include <cstdio>

#include "picture/oberbek.h"
#include "run_test_support.h"

namespace {

constexpr int kRuns = 1000;

// Resident memory of this process in KiB, or -1 where /proc is not available.
long ResidentKiB() {
  std::FILE* statm = std::fopen("/proc/self/statm", "r");
  if (statm == nullptr) return -1;
  long size = 0, resident = -1;
  if (std::fscanf(statm, "%ld %ld", &size, &resident) != 2) resident = -1;
  std::fclose(statm);
  return resident < 0 ? -1 : resident * 4;
}

// Answers the confirmation dialog each time it is shown, from inside its own event loop, with the
// button that `nextAnswer` names at that moment, and counts the offers.
class DialogAnswerer : public QObject {
 public:
  explicit DialogAnswerer(QWidget* dialog) { dialog->installEventFilter(this); }
  QString nextAnswer;
  int offers = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) {
      ++offers;
      auto* dialog = static_cast<QWidget*>(watched);
      const QString caption = nextAnswer;
      QMetaObject::invokeMethod(
          this, [dialog, caption] { runtest::PressButton(dialog, caption); }, Qt::QueuedConnection);
    }
    return false;
  }
};

void Type(QLineEdit* edit, const QString& text) {
  edit->setFocus();
  edit->selectAll();
  QTest::keyClicks(edit, text);
}

}  // namespace

class SoakTest : public QObject {
  Q_OBJECT

 private slots:
  void thousandRunsKeepTheBenchSound() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString previousDir = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));

    // Table 1 varies r with m = 0,050; table 2 varies m with r = 0,17; h = 0,10 throughout, so a
    // run takes a few hundred ticks.
    Type(Form1->Edit61, QStringLiteral("0,10"));
    const char* params[] = {"0,02", "0,06", "0,1",  "0,18", "0,25",
                            "0,05", "0,1",  "0,15", "0,2",  "0,3"};
    for (int row = 1; row <= oberbeck::kRows; ++row)
      Type(Form1->ParamEdit[row], QString::fromUtf8(params[row - 1]));

    // What the tables must hold: the cursor walks along the rows, then stays on (10, 5).
    std::array<std::array<QString, oberbeck::kMeasurements + 1>, oberbeck::kRows + 1> expected;
    int row = 1, col = 1;
    long residentAt100 = -1;
    int accepted = 0, declined = 0, notOffered = 0;
    DialogAnswerer answerer(WriteOK);

    for (int run = 1; run <= kRuns; ++run) {
      QTest::mouseClick(Form1->BitBtn1, Qt::LeftButton);
      QVERIFY2(Form1->State.Running, qPrintable(QStringLiteral("run %1 did not start").arg(run)));

      // Every seventh run is stopped at once, far from h: no offer. The others are stopped once
      // the load is within the offer's window around h, 0,05 .. 0,15 m.
      const bool early = run % 7 == 0;
      if (!early)
        while (Form1->State.LoadPath < 0.07) Form1->Timer1Timer();
      const bool answerYes = run % 3 != 0;
      answerer.nextAnswer = answerYes ? QStringLiteral("Да") : QStringLiteral("Нет");
      const int offersBefore = answerer.offers;

      const QString reading = Form1->Label2->text();
      QTest::mouseClick(Form1->BitBtn1, Qt::LeftButton);
      QVERIFY(!Form1->State.Running);
      QVERIFY(!Form1->BitBtn1->isEnabled());
      QVERIFY(!WriteOK->isVisible());
      QCOMPARE(answerer.offers - offersBefore, early ? 0 : 1);
      if (early) {
        ++notOffered;
      } else {
        if (answerYes) {
          ++accepted;
          expected[row][col] = reading;
          if (col < oberbeck::kMeasurements) {
            ++col;
          } else if (row < oberbeck::kRows) {
            ++row;
            col = 1;
          }
        } else {
          ++declined;
        }
      }
      QCOMPARE(int(Form1->Cursor.CurRow), row);
      QCOMPARE(int(Form1->Cursor.CurCol), col);

      // The hold's end, then the return one pixel at a time.
      const int drawnAtStop = Form1->Oberbek->GetLoadPos();
      Form1->Timer2Timer();
      int steps = 0;
      while (!Form1->BitBtn1->isEnabled() && steps <= 1000) {
        Form1->Timer2Timer();
        ++steps;
      }
      QCOMPARE(steps, drawnAtStop > 0 ? drawnAtStop : 1);
      QCOMPARE(Form1->Oberbek->GetLoadPos(), 0);
      QCOMPARE(Form1->Oberbek->LoadPos, 0);
      QCOMPARE(Form1->BitBtn1->text(), QStringLiteral("Пуск"));

      if (run % 50 == 0) {
        Form1->N1Click();
        QFile report(QStringLiteral("Результаты измерений.html"));
        QVERIFY(report.open(QIODevice::ReadOnly));
        QCOMPARE(report.readAll().count("\r\n"), 106);
      }
      if (run == 100) residentAt100 = ResidentKiB();
    }
    const long residentAt1000 = ResidentKiB();

    for (int r = 1; r <= oberbeck::kRows; ++r)
      for (int c = 1; c <= oberbeck::kMeasurements; ++c)
        QCOMPARE(Form1->tab_t[r][c]->text(), expected[r][c]);
    QVERIFY(accepted > 50 && declined > 0 && notOffered > 0);

    if (residentAt100 > 0 && residentAt1000 > 0) {
      qInfo("resident memory: %ld KiB at run 100, %ld KiB at run 1000", residentAt100,
            residentAt1000);
      // 900 runs with a leak of a few KiB each would show as megabytes.
      QVERIFY2(residentAt1000 - residentAt100 < 2048,
               qPrintable(QStringLiteral("memory grew from %1 KiB to %2 KiB")
                              .arg(residentAt100)
                              .arg(residentAt1000)));
    }
    QDir::setCurrent(previousDir);
  }
};

int main(int argc, char** argv) {
  return runtest::RunWindowTests<SoakTest>(argc, argv);
}

#include "test_soak.moc"
