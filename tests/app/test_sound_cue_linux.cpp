// The run's sound cue in the window: off by default, switched by the popup menu and kept for the
// next start, silent but harmless without a sound device, and one call of the sound function at
// the tick where the bench's offer rule starts to hold.
//
// The settings go to a scratch directory, never the user's; the sound goes to ALSA's null device
// (a configuration of the test's own), or to no device at all.

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <mutex>
#include <vector>

#include "run_test_support.h"
#include "simulation/run_replay.h"
#include "sound/cue_sound.h"
#include "toolkit/ttimer.h"

namespace {

const QString kCueText = QStringLiteral("Звуковой сигнал на пути h");
const QString kNoSoundText = QStringLiteral("Звуковой сигнал на пути h (звук недоступен)");

QTemporaryDir& Scratch() {
  static QTemporaryDir dir;
  return dir;
}

// ALSA reads its configuration from this text from the next device opened on.
void AlsaConfiguration(const QByteArray& text) {
  const QString path = Scratch().filePath(QStringLiteral("alsa-%1.conf").arg(qHash(text)));
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(text);
  file.close();
  qputenv("ALSA_CONFIG_PATH", QFile::encodeName(path));
}

const QByteArray kNullDevice = "pcm.default { type null }\n";
const QByteArray kNoDevice = "# no device at all\n";

QSettings Settings() {
  return QSettings(QStringLiteral("ru.physlab"), QStringLiteral("Oberbeck"));
}

// The calls of the sound function, heard on the player's thread.
struct Heard {
  std::mutex mutex;
  std::vector<CueSound::Call> calls;
  std::vector<CueSound::Call> Calls() {
    std::lock_guard lock(mutex);
    return calls;
  }
};

// Runs the run timer's handler until the stopwatch shows `seconds`, a few milliseconds apart as
// the real ticks come (the player takes each request before the next).
void TickTo(double seconds) {
  while (Form1->State.ClockTime < seconds - 0.005) {
    Form1->Timer1Timer();
    QTest::qSleep(2);
  }
}

// Steps the hold and the return to their end.
void FinishReturn() {
  if (Form1->Timer2->Interval() != 10) Form1->Timer2Timer();
  for (int i = 0; i < 2000 && !Form1->BitBtn1->isEnabled(); ++i) Form1->Timer2Timer();
}

}  // namespace

class TestSoundCue : public QObject {
  Q_OBJECT

 private slots:
  void cleanup();
  void offByDefaultAndKeptByTheMenu();
  void keptChoiceTurnsItOnAtStart();
  void noDeviceIsNoError();
  void crossingCallAtTheTick_data();
  void crossingCallAtTheTick();
};

void TestSoundCue::cleanup() {
  if (Form1->State.Running) {
    const auto dialog = runtest::AnswerWriteOK(QStringLiteral("Нет"), {}, 2000);
    Form1->BitBtn1Click();
  }
  runtest::CancelPendingAnswers();
  if (!Form1->BitBtn1->isEnabled()) FinishReturn();
  Form1->SetSoundCue(false, false);
  Form1->Sound().SetObserver({});
  Form1->ParamEdit[1]->clear();
  Form1->Edit8->setText(QStringLiteral("0,050"));
  Form1->Edit61->setText(QStringLiteral("0,40"));
}

void TestSoundCue::offByDefaultAndKeptByTheMenu() {
  QVERIFY(!Form1->SoundCueOn());
  QVERIFY(Form1->SoundCueItem->isCheckable());
  QVERIFY(!Form1->SoundCueItem->isChecked());
  QCOMPARE(Form1->SoundCueItem->text(), kCueText);

  AlsaConfiguration(kNullDevice);
  Form1->SoundCueItem->trigger();
  QVERIFY(Form1->SoundCueOn());
  QVERIFY(Form1->SoundCueItem->isChecked());
  QVERIFY(Form1->Sound().IsOpen());
  QCOMPARE(Form1->SoundCueItem->text(), kCueText);
  QCOMPARE(Settings().value(QStringLiteral("run/soundCue")).toBool(), true);
  // In the scratch directory, not the user's settings.
  QVERIFY2(Settings().fileName().startsWith(Scratch().path()), qPrintable(Settings().fileName()));

  Form1->SoundCueItem->trigger();
  QVERIFY(!Form1->SoundCueOn());
  QVERIFY(!Form1->Sound().IsOpen());
  QCOMPARE(Settings().value(QStringLiteral("run/soundCue")).toBool(), false);
}

void TestSoundCue::keptChoiceTurnsItOnAtStart() {
  AlsaConfiguration(kNullDevice);
  Settings().setValue(QStringLiteral("run/soundCue"), true);
  TForm1* const bench = Form1;
  {
    TForm1 next;  // the next start of the program
    QVERIFY(next.SoundCueOn());
    QVERIFY(next.SoundCueItem->isChecked());
    QVERIFY(next.Sound().IsOpen());
  }
  Form1 = bench;
  Settings().setValue(QStringLiteral("run/soundCue"), false);
  {
    TForm1 next;
    QVERIFY(!next.SoundCueOn());
  }
  Form1 = bench;
}

void TestSoundCue::noDeviceIsNoError() {
  AlsaConfiguration(kNoDevice);
  const auto box = runtest::CloseNextBox();
  Form1->SetSoundCue(true, false);
  QVERIFY(Form1->SoundCueOn());
  QVERIFY(Form1->SoundCueItem->isChecked());
  QVERIFY(!Form1->Sound().IsOpen());
  QCOMPARE(Form1->SoundCueItem->text(), kNoSoundText);

  // A whole run past h: it goes on as without the cue.
  Form1->ParamEdit[1]->setText(QStringLiteral("0,02"));
  Form1->Edit8->setText(QStringLiteral("0,3"));
  Form1->BitBtn1Click();
  QVERIFY(Form1->State.Running);
  TickTo(2.0);
  QVERIFY(Form1->State.LoadPath > 0.45);
  Form1->BitBtn1Click();  // a late stop: no dialog
  QVERIFY(!Form1->State.Running);
  FinishReturn();
  QVERIFY(Form1->BitBtn1->isEnabled());
  QTest::qWait(50);
  QVERIFY(!box->seen);

  // With a device again, the command says nothing more.
  AlsaConfiguration(kNullDevice);
  Form1->SetSoundCue(true, false);
  QCOMPARE(Form1->SoundCueItem->text(), kCueText);
}

void TestSoundCue::crossingCallAtTheTick_data() {
  QTest::addColumn<QString>("r");
  QTest::addColumn<QString>("m");
  QTest::addColumn<QString>("h");
  QTest::newRow("fast, h = 0,40") << "0,02"
                                  << "0,3"
                                  << "0,40";
  QTest::newRow("h = 0,20") << "0,1"
                            << "0,2"
                            << "0,20";
  QTest::newRow("h at rest") << "0,1"
                             << "0,3"
                             << "0,03";
}

void TestSoundCue::crossingCallAtTheTick() {
  QFETCH(QString, r);
  QFETCH(QString, m);
  QFETCH(QString, h);
  // The bench's own first tick that offers the reading.
  const std::vector<oberbeck::TickDecision> ticks =
      oberbeck::ReplayRun(r.toStdString(), m.toStdString(), h.toStdString(),
                               [](const oberbeck::TickDecision& d) { return !d.offered; });
  const QString crossingClock = QString::fromStdString(ticks.back().clock);

  AlsaConfiguration(kNullDevice);
  Form1->SetSoundCue(true, false);
  QVERIFY(Form1->Sound().IsOpen());
  Heard heard;
  Form1->Sound().SetObserver([&heard](const CueSound::Call& call) {
    std::lock_guard lock(heard.mutex);
    heard.calls.push_back(call);
  });
  Form1->ParamEdit[1]->setText(r);
  Form1->Edit8->setText(m);
  Form1->Edit61->setText(h);
  Form1->BitBtn1Click();
  QVERIFY(Form1->State.Running);
  TickTo(ticks.back().clockTime + 0.5);
  const auto dialog = runtest::AnswerWriteOK(QStringLiteral("Нет"), {}, 5000);
  Form1->BitBtn1Click();
  runtest::CancelPendingAnswers();
  FinishReturn();

  QTRY_VERIFY(!heard.Calls().empty());
  QTest::qWait(20);
  const std::vector<CueSound::Call> calls = heard.Calls();
  int crossings = 0;
  for (const CueSound::Call& call : calls) {
    QVERIFY(call.played);
    QVERIFY(call.delay >= CueSound::Clock::duration::zero());
    if (call.cue == oberbeck::MarkerCue::Crossing) {
      ++crossings;
      QVERIFY2(QString::fromStdString(call.note).startsWith("clock=" + crossingClock + " "),
               call.note.c_str());
    } else {
      QCOMPARE(call.cue, oberbeck::MarkerCue::Step);
      QCOMPARE(crossings, 0);  // no step after the crossing
    }
  }
  QCOMPARE(crossings, 1);
  Form1->Sound().SetObserver({});
}

int main(int argc, char** argv) {
  // The settings of the test's own, before the main window reads them.
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(Scratch().path()));
  qputenv("ALSA_CONFIG_PATH", "/nonexistent");
  return runtest::RunWindowTests<TestSoundCue>(argc, argv);
}

#include "test_sound_cue_linux.moc"
