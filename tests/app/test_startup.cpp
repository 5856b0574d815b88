// Start-up: the window opens centred on the desktop, the confirmation dialog exists from the start
// (a run stopped before the window was ever painted offers its reading), and without a display the
// program says what it needs in one line and exits with a failure code instead of aborting.

#include <QCoreApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include "platform/ttimer.h"
#include "platform/window_position.h"
#include "run_test_support.h"
#include "tables/write_ok.h"

namespace {

QString ProgramPath() {
  // The program is built beside the tests: <build>/src/app/oberbeck, <build>/tests/app/app_*.
  return QCoreApplication::applicationDirPath() + QStringLiteral("/../../src/app/oberbeck");
}

}  // namespace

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

void TestStartup::startWithoutDisplay_data() {
  QTest::addColumn<QString>("display");
  QTest::addColumn<bool>("onlyOurLine");
  QTest::newRow("no display at all") << QString() << true;
  // A named display that does not exist: the platform may say why first, but no abort.
  QTest::newRow("unreachable display") << QStringLiteral(":97531") << false;
}

void TestStartup::startWithoutDisplay() {
  QFETCH(QString, display);
  QFETCH(bool, onlyOurLine);
  const QString program = ProgramPath();
  QVERIFY2(QFileInfo(program).isExecutable(), qPrintable(program + " (build the program first)"));

  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.remove(QStringLiteral("DISPLAY"));
  environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
  environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
  if (!display.isEmpty()) environment.insert(QStringLiteral("DISPLAY"), display);
  QProcess process;
  process.setProcessEnvironment(environment);
  process.start(program, {});
  QVERIFY(process.waitForFinished(20000));

  QCOMPARE(process.exitStatus(), QProcess::NormalExit);  // no abort, no core dump
  QCOMPARE(process.exitCode(), 1);
  QVERIFY(process.readAllStandardOutput().isEmpty());
  const QString errors = QString::fromUtf8(process.readAllStandardError());
  const QStringList lines = errors.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  QVERIFY2(!lines.isEmpty(), qPrintable(errors));
  if (onlyOurLine) QCOMPARE(lines.size(), 1);
  QVERIFY2(lines.last().startsWith(QStringLiteral("Лабораторная работа №1.3: ")),
           qPrintable(errors));
  QVERIFY2(lines.last().contains(QStringLiteral("xvfb-run")), qPrintable(errors));
}

int main(int argc, char** argv) {
  return runtest::RunWindowTests<TestStartup>(argc, argv);
}

#include "test_startup.moc"
