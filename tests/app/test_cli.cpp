// The command line, run as a separate process without any display:
//   oberbeck --results FILE --csv OUT
// writes the core's CSV of the report (OUT "-": to standard output) and exits 0; a FILE that cannot
// be read or is not a report gives one line on standard error, exit code 2 and no OUT; an OUT that
// may not be replaced one Russian line and exit code 1, with every file as it was; --help, -h and
// --version print on standard output and exit 0; a malformed command line gives the usage on
// standard error and exit code 2; none of these opens a window. On the offscreen platform,
// --results FILE alone opens the processing window and runs until it is closed.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "cli_test_support.h"
#include "report/report_reader.h"
#include "results/results.h"

namespace {

using clitest::CheckOutputRule;
using clitest::GoldenCsv;
using clitest::kGolden;
using clitest::Outcome;
using clitest::ReadAll;
using clitest::Run;
using clitest::WriteFile;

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
  void helpAndVersion_data();
  void helpAndVersion();
  void malformedCommandLine_data();
  void malformedCommandLine();
  void csvToStandardOutput();
  void outputRules_data();
  void outputRules();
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

void TestCli::helpAndVersion_data() {
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<QByteArray>("expected");  // the start of standard output
  QTest::addRow("--help") << QStringList{"--help"} << QByteArray("Использование: oberbeck");
  QTest::addRow("-h") << QStringList{"-h"} << QByteArray("Использование: oberbeck");
  QTest::addRow("--help with a report")
      << QStringList{"--results", kGolden, "--help"} << QByteArray("Использование: oberbeck");
  QTest::addRow("--version") << QStringList{"--version"} << QByteArray("oberbeck (");
}

void TestCli::helpAndVersion() {
  QFETCH(QStringList, arguments);
  QFETCH(QByteArray, expected);
  QTemporaryDir dir;
  const Outcome outcome = Run(arguments, dir.path(), true);
  QCOMPARE(outcome.exitCode, 0);
  QVERIFY2(outcome.out.startsWith(expected), outcome.out.constData());
  QVERIFY(outcome.out.endsWith('\n'));
  QCOMPARE(outcome.err, QByteArray());
}

void TestCli::malformedCommandLine_data() {
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<QString>("error");
  QTest::addRow("unknown option") << QStringList{"--frobnicate"}
                                  << "неизвестный параметр «--frobnicate»";
  QTest::addRow("unknown short option") << QStringList{"-x"} << "неизвестный параметр «-x»";
  QTest::addRow("argument left over")
      << QStringList{"отчёт.html"} << "лишний аргумент «отчёт.html»";
  QTest::addRow("--csv without --results") << QStringList{"--csv", "out.csv"} << "--csv";
  QTest::addRow("--results without a file") << QStringList{"--results"} << "--results";
  QTest::addRow("--csv without OUT") << QStringList{"--results", kGolden, "--csv"} << "--csv";
  QTest::addRow("--results twice")
      << QStringList{"--results", kGolden, "--results", kGolden} << "--results";
  QTest::addRow("empty file name") << QStringList{"--results=", "--csv", "out.csv"} << "--results";
  // No report named: --csv and OUT are not taken for reports, and no OUT is written.
  QTest::addRow("--results --csv OUT")
      << QStringList{"--results", "--csv", "out.csv"} << "после --results нужен файл отчёта";
  QTest::addRow("--results --csv=OUT")
      << QStringList{"--results", "--csv=out.csv"} << "после --results нужен файл отчёта";
}

void TestCli::malformedCommandLine() {
  QFETCH(QStringList, arguments);
  QFETCH(QString, error);
  QTemporaryDir dir;
  const Outcome outcome = Run(arguments, dir.path(), true);
  QCOMPARE(outcome.exitCode, 2);
  QCOMPARE(outcome.out, QByteArray());
  const QString err = QString::fromUtf8(outcome.err);
  QVERIFY2(err.startsWith(QStringLiteral("oberbeck: ")) && err.section('\n', 0, 0).contains(error),
           qPrintable(err));
  QVERIFY2(err.contains(QStringLiteral("\nИспользование: oberbeck")), qPrintable(err));
  QVERIFY(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

void TestCli::csvToStandardOutput() {
  QTemporaryDir dir;
  const Outcome outcome = Run({"--results", kGolden, "--csv", "-"}, dir.path());
  QCOMPARE(outcome.exitCode, 0);
  QCOMPARE(outcome.err, QByteArray());
  QCOMPARE(outcome.out, GoldenCsv());
  QVERIFY(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());  // no file "-"
}

// OUT as a folder, as the report itself; files that cannot be written. Each refusal is one
// Russian line, exit code 1, and changes nothing. (Links, devices and FIFOs: test_cli_posix.cpp.)
void TestCli::outputRules_data() {
  QTest::addColumn<QString>("setUp");  // what is made in the directory first
  QTest::addColumn<QString>("out");
  QTest::addColumn<QString>("reason");
  QTest::addRow("directory") << "dir"
                             << "folder"
                             << "это папка, а не файл";
  QTest::addRow("the report itself") << ""
                                     << "report.html"
                                     << "это сам отчёт, из которого взяты отсчёты";
  QTest::addRow("read-only file") << "read-only"
                                  << "ro.csv"
                                  << "файл только для чтения";
  QTest::addRow("missing directory") << ""
                                     << "нет такой папки/out.csv"
                                     << "папка не найдена или имя файла недопустимо";
}

void TestCli::outputRules() {
  QFETCH(QString, setUp);
  QFETCH(QString, out);
  QFETCH(QString, reason);
  QTemporaryDir dir;
  QVERIFY(QFile::copy(kGolden, dir.filePath(QStringLiteral("report.html"))));
  const QString readOnly = dir.filePath(QStringLiteral("ro.csv"));
  if (setUp == QLatin1String("dir")) {
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
  } else if (setUp == QLatin1String("read-only")) {
    WriteFile(readOnly, "earlier");
    QVERIFY(QFile::setPermissions(readOnly, QFile::ReadOwner));
  }
  CheckOutputRule(dir, out, 1, QString(), reason);
  QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::WriteOwner);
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
