// Start-up: the window opens centred on the desktop, the confirmation dialog exists from the start
// (a run stopped before the window was ever painted offers its reading), and without a display the
// program says what it needs in one line and exits with a failure code instead of aborting, while
// Qt's own options, such as an offscreen platform, still reach Qt.

#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include "run_test_support.h"
#include "startup/window_position.h"
#include "tables/write_ok.h"
#include "toolkit/ttimer.h"

class TestStartup : public QObject {
  Q_OBJECT

 private slots:
  void centredPosition_data();
  void centredPosition();
  void showsCentred();
  void stopBeforeTheFirstPaint();
  void startWithoutDisplay_data();
  void startWithoutDisplay();
};

void TestStartup::centredPosition_data() {
  QTest::addColumn<QRect>("desktop");
  QTest::addColumn<QSize>("outer");
  QTest::addColumn<QPoint>("expected");
  QTest::newRow("room on both sides")
      << QRect(0, 0, 1280, 1024) << QSize(796, 564) << QPoint(242, 230);
  QTest::newRow("odd free space: remainder dropped")
      << QRect(0, 0, 1281, 1025) << QSize(796, 564) << QPoint(242, 230);
  QTest::newRow("window wider and taller than the desktop")
      << QRect(0, 0, 640, 480) << QSize(796, 564) << QPoint(0, 0);
  QTest::newRow("exactly the desktop") << QRect(0, 0, 796, 564) << QSize(796, 564) << QPoint(0, 0);
  QTest::newRow("screen right of another")
      << QRect(1920, 0, 1280, 1024) << QSize(788, 536) << QPoint(1920 + 246, 244);
}

void TestStartup::centredPosition() {
  QFETCH(QRect, desktop);
  QFETCH(QSize, outer);
  QFETCH(QPoint, expected);
  QCOMPARE(CentredTopLeft(desktop, outer), expected);
}

void TestStartup::showsCentred() {
  Form1->move(0, 0);
  ShowCentred(Form1);
  const QRect desktop = Form1->screen()->geometry();
  QTRY_COMPARE(Form1->frameGeometry().topLeft(),
               CentredTopLeft(desktop, Form1->frameGeometry().size()));
  QVERIFY(Form1->frameGeometry().topLeft() != QPoint(0, 0));
}

void TestStartup::stopBeforeTheFirstPaint() {
  TForm1* const shown = Form1;
  TWriteOK* const shownDialog = WriteOK;
  {
    const std::unique_ptr<TForm1> bench = CreateForms();  // as start-up makes them, never shown
    QVERIFY(Form1 == bench.get());
    QVERIFY(WriteOK != nullptr && WriteOK != shownDialog);
    bench->ParamEdit[1]->setText(QStringLiteral("0,1"));
    bench->BitBtn1Click();
    QVERIFY(bench->State.Running);
    bench->Timer1->SetEnabled(false);  // the ticks given here one by one
    for (int i = 0; i < 1000 && bench->State.LoadPath < 0.40; ++i) bench->Timer1Timer();
    const auto seen = runtest::AnswerWriteOK(QStringLiteral("Да"));
    bench->BitBtn1Click();  // Стоп at h: the reading is offered
    QVERIFY(seen->seen);
    QVERIFY(!bench->Label2->text().isEmpty());
    QCOMPARE(bench->tab_t[1][1]->text(), bench->Label2->text());
    bench->Timer2->SetEnabled(false);
  }
  Form1 = shown;
  WriteOK = shownDialog;
}

// Without a display server: the bench needs one and says so in one line; Qt's own options are
// Qt's (an offscreen platform needs no display); a platform that cannot start says why; a usage
// error stays a usage error.
void TestStartup::startWithoutDisplay_data() {
  QTest::addColumn<QString>("display");
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<int>("exitCode");
  QTest::addColumn<bool>("onlyOurLine");
  QTest::addColumn<QString>("lastLine");  // what the last line of standard error holds
  QTest::addColumn<QString>("out");       // what standard output begins with
  const QString noDisplay = QStringLiteral("oberbeck: нужен графический сеанс");
  QTest::newRow("no display at all")
      << QString() << QStringList() << 1 << true << noDisplay << QString();
  // A named display that does not exist: the platform may say why first, but no abort.
  QTest::newRow("unreachable display")
      << QStringLiteral(":97531") << QStringList() << 1 << false << noDisplay << QString();
  QTest::newRow("Qt's option, then the usage")
      << QString() << QStringList{"-platform", "offscreen", "--help"} << 0 << true << QString()
      << QStringLiteral("Использование: oberbeck");
  QTest::newRow("Qt's option, then an unknown one")
      << QString() << QStringList{"-platform", "offscreen", "--frobnicate"} << 2 << false
      << QStringLiteral("  --version") << QString();
  QTest::newRow("an unknown option without a display")
      << QString() << QStringList{"--frobnicate"} << 2 << false << QStringLiteral("  --version")
      << QString();
  QTest::newRow("a platform that is not there")
      << QString() << QStringList{"-platform", "nosuchplatform"} << 1 << true
      << QStringLiteral("oberbeck: графическая платформа Qt не запускается: ") << QString();
}

void TestStartup::startWithoutDisplay() {
  QFETCH(QString, display);
  QFETCH(QStringList, arguments);
  QFETCH(int, exitCode);
  QFETCH(bool, onlyOurLine);
  QFETCH(QString, lastLine);
  QFETCH(QString, out);
#ifdef Q_OS_WIN
  if (lastLine.contains(QStringLiteral("графический сеанс")))
    QSKIP("a Windows desktop has no display server to be missing");
  if (arguments.contains(QStringLiteral("nosuchplatform")))
    QSKIP("Qt shows its own message box first on Windows, where a windowed program has no console");
#endif
  const QString program = QStringLiteral(OBERBECK_PROGRAM);
  QVERIFY2(QFileInfo(program).isExecutable(), qPrintable(program + " (build the program first)"));

  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.remove(QStringLiteral("DISPLAY"));
  environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
  environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
  if (!display.isEmpty()) environment.insert(QStringLiteral("DISPLAY"), display);
  QProcess process;
  process.setProcessEnvironment(environment);
  process.start(program, arguments);
  QVERIFY(process.waitForFinished(20000));

  QCOMPARE(process.exitStatus(), QProcess::NormalExit);  // no abort, no core dump
  QCOMPARE(process.exitCode(), exitCode);
  const QString output = QString::fromUtf8(process.readAllStandardOutput());
  if (out.isEmpty()) {
    QCOMPARE(output, QString());
  } else {
    QVERIFY2(output.startsWith(out), qPrintable(output));
  }
  const QString errors = QString::fromUtf8(process.readAllStandardError());
  const QStringList lines = errors.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  if (lastLine.isEmpty()) {
    QVERIFY2(lines.isEmpty(), qPrintable(errors));
    return;
  }
  QVERIFY2(!lines.isEmpty(), qPrintable(errors));
  if (onlyOurLine) QCOMPARE(lines.size(), 1);
  QVERIFY2(lines.last().startsWith(lastLine), qPrintable(errors));
  if (lastLine.contains(QStringLiteral("графический сеанс")))
    QVERIFY2(lines.last().endsWith(QStringLiteral("через xvfb-run.")), qPrintable(errors));
}

int main(int argc, char** argv) {
  return runtest::RunWindowTests<TestStartup>(argc, argv);
}

#include "test_startup.moc"
