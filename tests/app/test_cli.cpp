// The instructors' command line, run as a separate process without any display:
//   oberbeck --results FILE --csv OUT
// writes the core's CSV of the report and exits 0; a FILE that cannot be read or is not a report
// gives one line on standard error, exit code 2 and no OUT; a malformed command line the usage
// and exit code 2. On the offscreen platform, --results FILE alone opens the processing window
// and runs until it is closed.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "cli_test_support.h"
#include "report/report_reader.h"
#include "results/results.h"

namespace {

using clitest::Outcome;
using clitest::ReadAll;
using clitest::Run;

const QString kGolden = QStringLiteral(OBERBECK_SOURCE_DIR "/tests/core/report/golden/filled.html");

// Starts the program on the offscreen platform, from `program`, with `arguments`.
void StartOffscreen(QProcess& process, const QString& program, const QStringList& arguments,
                    const QString& workingDirectory) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
    environment.remove(QString::fromLatin1(name));
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  process.setProcessEnvironment(environment);
  process.setWorkingDirectory(workingDirectory);
  process.start(program, arguments);
}

}  // namespace

class TestCli : public QObject {
  Q_OBJECT

 private slots:
  void writesTheCsvWithoutADisplay_data();
  void writesTheCsvWithoutADisplay();
  void badReportWritesNothing_data();
  void badReportWritesNothing();
  void malformedCommandLine_data();
  void malformedCommandLine();
  void unwritableOutput();
  void windowWithoutADisplay();
  void processingWindowStaysOpen();
};

void TestCli::writesTheCsvWithoutADisplay_data() {
  QTest::addColumn<bool>("equalsForm");
  QTest::addRow("--results FILE --csv OUT") << false;
  QTest::addRow("--results=FILE --csv=OUT") << true;
}

void TestCli::writesTheCsvWithoutADisplay() {
  QFETCH(bool, equalsForm);
  QTemporaryDir dir;
  const QString out = dir.filePath(QStringLiteral("обработка.csv"));
  const QStringList arguments =
      equalsForm
          ? QStringList{QStringLiteral("--results=") + kGolden, QStringLiteral("--csv=") + out}
          : QStringList{QStringLiteral("--results"), kGolden, QStringLiteral("--csv"), out};
  const Outcome outcome = Run(arguments, dir.path());
  QCOMPARE(outcome.exitCode, 0);
  QCOMPARE(outcome.err, QByteArray());
  QCOMPARE(outcome.out, QByteArray());
  const std::string expected = oberbeck::results::ResultsCsv(
      oberbeck::results::ProcessResults(oberbeck::ReadReportFile(kGolden.toStdString())));
  QCOMPARE(ReadAll(out), QByteArray::fromStdString(expected));
  QVERIFY(ReadAll(out).startsWith("\xEF\xBB\xBF"));
  QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
           QStringList{QStringLiteral("обработка.csv")});
}

void TestCli::badReportWritesNothing_data() {
  QTest::addColumn<QString>("input");
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<bool>("outExisted");
  QTest::addRow("not a report") << "чужой.html" << QByteArray("<html><body>hello</body></html>\r\n")
                                << false;
  QTest::addRow("binary junk") << "junk.html" << QByteArray("\x00\xff\x10\x80", 4) << false;
  QTest::addRow("missing file") << "нет.html" << QByteArray() << false;
  QTest::addRow("an earlier OUT stays") << "чужой.html" << QByteArray("<p>\r\n") << true;
}

void TestCli::badReportWritesNothing() {
  QFETCH(QString, input);
  QFETCH(QByteArray, bytes);
  QFETCH(bool, outExisted);
  QTemporaryDir dir;
  if (!bytes.isEmpty()) {
    QFile file(dir.filePath(input));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  const QString out = dir.filePath(QStringLiteral("out.csv"));
  if (outExisted) {
    QFile file(out);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("earlier");
  }
  const Outcome outcome =
      Run({QStringLiteral("--results"), input, QStringLiteral("--csv"), out}, dir.path());
  QCOMPARE(outcome.exitCode, 2);
  QCOMPARE(outcome.err.count('\n'), 1);  // one line
  QVERIFY(outcome.err.endsWith('\n'));
  QVERIFY2(outcome.err.startsWith("oberbeck: "), outcome.err.constData());
  if (outExisted)
    QCOMPARE(ReadAll(out), QByteArray("earlier"));
  else
    QVERIFY(!QFile::exists(out));
}

void TestCli::malformedCommandLine_data() {
  QTest::addColumn<QStringList>("arguments");
  QTest::addRow("--csv without --results") << QStringList{"--csv", "out.csv"};
  QTest::addRow("--results without a file") << QStringList{"--results"};
  QTest::addRow("--csv without OUT") << QStringList{"--results", kGolden, "--csv"};
  QTest::addRow("--results twice") << QStringList{"--results", kGolden, "--results", kGolden};
  QTest::addRow("empty file name") << QStringList{"--results=", "--csv", "out.csv"};
}

void TestCli::malformedCommandLine() {
  QFETCH(QStringList, arguments);
  QTemporaryDir dir;
  const Outcome outcome = Run(arguments, dir.path());
  QCOMPARE(outcome.exitCode, 2);
  QCOMPARE(outcome.err.count('\n'), 1);
  QVERIFY2(outcome.err.contains("--results"), outcome.err.constData());
  QVERIFY(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

void TestCli::unwritableOutput() {
  QTemporaryDir dir;
  const QString out = dir.filePath(QStringLiteral("нет такой папки/out.csv"));
  const Outcome outcome =
      Run({QStringLiteral("--results"), kGolden, QStringLiteral("--csv"), out}, dir.path());
  QCOMPARE(outcome.exitCode, 1);
  QCOMPARE(outcome.err.count('\n'), 1);
  QVERIFY(!QFile::exists(out));
}

void TestCli::windowWithoutADisplay() {
  QTemporaryDir dir;
  // A report that is fine needs a display for its window: the program says so, as it does without
  // arguments. A report that is not fine is refused first, with exit code 2.
  Outcome outcome = Run({QStringLiteral("--results"), kGolden}, dir.path());
  QCOMPARE(outcome.exitCode, 1);
  QVERIFY(outcome.err.contains("xvfb-run"));
  outcome = Run({QStringLiteral("--results"), QStringLiteral("нет.html")}, dir.path());
  QCOMPARE(outcome.exitCode, 2);
  QCOMPARE(outcome.err.count('\n'), 1);
}

void TestCli::processingWindowStaysOpen() {
  QTemporaryDir dir;
  QProcess process;
  StartOffscreen(process, QStringLiteral(OBERBECK_PROGRAM), {QStringLiteral("--results"), kGolden},
                 dir.path());
  QVERIFY(process.waitForStarted());
  QTest::qWait(1500);
  QCOMPARE(process.state(), QProcess::Running);  // no error: the window is open
  process.kill();
  process.waitForFinished();
  QVERIFY(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

QTEST_GUILESS_MAIN(TestCli)

#include "test_cli.moc"
