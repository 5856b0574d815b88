// The command line, run as a separate process without any display:
//   oberbeck --results FILE --csv OUT
// writes the core's CSV of the report (OUT "-": to standard output) and exits 0; a FILE that cannot
// be read or is not a report gives one line on standard error, exit code 2 and no OUT; an OUT that
// may not be replaced one Russian line and exit code 1, with every file as it was; --help, -h and
// --version print on standard output and exit 0; a malformed command line gives the usage on
// standard error and exit code 2; none of these opens a window. On the offscreen platform,
// --results FILE alone opens the processing window and runs until it is closed.

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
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

void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  if (file.open(QIODevice::WriteOnly)) file.write(bytes);
}

QByteArray GoldenCsv() {
  return QByteArray::fromStdString(oberbeck::results::ResultsCsv(
      oberbeck::results::ProcessResults(oberbeck::ReadReportFile(kGolden.toStdString()))));
}

// Whether `text` holds a Latin letter outside the quoted file names («...»): system English text.
bool LatinOutsideNames(const QString& text) {
  int depth = 0;
  for (const QChar c : text) {
    if (c == QChar(0x00AB)) ++depth;
    if (c == QChar(0x00BB)) --depth;
    if (depth == 0 && c.isLetter() && c.unicode() < 128) return true;
  }
  return false;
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
  void standardOutputFull_data();
  void standardOutputFull();
  void fileSizeLimit_data();
  void fileSizeLimit();
  void outputRules_data();
  void outputRules();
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

// A full standard output: whatever was to be printed, exit code 1 and one line saying why.
void TestCli::standardOutputFull_data() {
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<QString>("message");
  QTest::addRow("CSV") << QStringList{"--results", kGolden, "--csv", "-"}
                       << QStringLiteral("CSV не записан");
  QTest::addRow("--help") << QStringList{"--help"} << QStringLiteral("Справка не записана");
  QTest::addRow("--version") << QStringList{"--version"} << QStringLiteral("Версия не записана");
}

void TestCli::standardOutputFull() {
  QFETCH(QStringList, arguments);
  QFETCH(QString, message);
  if (!QFile::exists(QStringLiteral("/dev/full"))) QSKIP("no /dev/full");
  QTemporaryDir dir;
  const Outcome outcome = Run(arguments, dir.path(), false, QStringLiteral("/dev/full"));
  QCOMPARE(outcome.exitCode, 1);
  QCOMPARE(QString::fromUtf8(outcome.err),
           QStringLiteral("oberbeck: %1 в стандартный вывод: на диске нет места.\n").arg(message));
}

// A limit on the size of files (prlimit) fails the write with its reason instead of killing the
// program with SIGXFSZ, and leaves no temporary file behind; to a file and to standard output.
void TestCli::fileSizeLimit_data() {
  QTest::addColumn<QString>("out");
  QTest::addColumn<QString>("message");
  QTest::addRow("OUT") << QStringLiteral("x.csv")
                       << QStringLiteral("oberbeck: Файл «x.csv» не сохранён: файл слишком велик.\n");
  QTest::addRow("standard output")
      << QStringLiteral("-")
      << QStringLiteral("oberbeck: CSV не записан в стандартный вывод: файл слишком велик.\n");
}

void TestCli::fileSizeLimit() {
  QFETCH(QString, out);
  QFETCH(QString, message);
  const QString prlimit = QStandardPaths::findExecutable(QStringLiteral("prlimit"));
  if (prlimit.isEmpty()) QSKIP("no prlimit");
  QTemporaryDir dir;
  QProcess process;
  process.setWorkingDirectory(dir.path());
  process.setStandardOutputFile(dir.filePath(QStringLiteral("stdout.txt")));
  process.start(prlimit, {QStringLiteral("--fsize=100"), QStringLiteral(OBERBECK_PROGRAM),
                          QStringLiteral("--results"), kGolden, QStringLiteral("--csv"), out});
  QVERIFY(process.waitForFinished(30000));
  QCOMPARE(process.exitStatus(), QProcess::NormalExit);  // not killed by the signal
  QCOMPARE(process.exitCode(), 1);
  QCOMPARE(QString::fromUtf8(process.readAllStandardError()), message);
  QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
  left.removeOne(QStringLiteral("stdout.txt"));
  QCOMPARE(left, QStringList());
}

// OUT as a link, as something that is not a regular file, as the report itself; and files that
// cannot be written. Each refusal is one Russian line, exit code 1, and changes nothing.
void TestCli::outputRules_data() {
  QTest::addColumn<QString>("setUp");  // what is made in the directory first
  QTest::addColumn<QString>("out");
  QTest::addColumn<int>("exitCode");
  QTest::addColumn<QString>("written");  // the file that then holds the CSV
  QTest::addColumn<QString>("reason");
  QTest::addRow("link to a file") << "link"
                                  << "link.csv" << 0 << "sub/target.csv"
                                  << "";
  QTest::addRow("directory") << "dir"
                             << "folder" << 1 << ""
                             << "это папка, а не файл";
  QTest::addRow("FIFO") << "fifo"
                        << "fifo" << 1 << ""
                        << "это не обычный файл, а устройство или канал";
  QTest::addRow("device") << ""
                          << "/dev/null" << 1 << ""
                          << "это не обычный файл, а устройство или канал";
  QTest::addRow("the report itself") << ""
                                     << "report.html" << 1 << ""
                                     << "это сам отчёт, из которого взяты отсчёты";
  QTest::addRow("the report through a link") << "report link"
                                             << "r.csv" << 1 << ""
                                             << "это сам отчёт, из которого взяты отсчёты";
  QTest::addRow("read-only file") << "read-only"
                                  << "ro.csv" << 1 << ""
                                  << "файл только для чтения";
  QTest::addRow("missing directory") << ""
                                     << "нет такой папки/out.csv" << 1 << ""
                                     << "папка не найдена или имя файла недопустимо";
}

void TestCli::outputRules() {
  QFETCH(QString, setUp);
  QFETCH(QString, out);
  QFETCH(int, exitCode);
  QFETCH(QString, written);
  QFETCH(QString, reason);
  QTemporaryDir dir;
  const QDir here(dir.path());
  const QString report = dir.filePath(QStringLiteral("report.html"));
  QVERIFY(QFile::copy(kGolden, report));
  const QByteArray reportBytes = ReadAll(report);
  if (setUp == QLatin1String("link")) {
    QVERIFY(here.mkdir(QStringLiteral("sub")));
    WriteFile(dir.filePath(QStringLiteral("sub/target.csv")), "earlier");
    QVERIFY(
        QFile::link(QStringLiteral("sub/target.csv"), dir.filePath(QStringLiteral("link.csv"))));
  } else if (setUp == QLatin1String("dir")) {
    QVERIFY(here.mkdir(QStringLiteral("folder")));
  } else if (setUp == QLatin1String("fifo")) {
    QVERIFY(mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("fifo"))).constData(), 0644) == 0);
  } else if (setUp == QLatin1String("report link")) {
    QVERIFY(QFile::link(QStringLiteral("report.html"), dir.filePath(QStringLiteral("r.csv"))));
  } else if (setUp == QLatin1String("read-only")) {
    WriteFile(dir.filePath(QStringLiteral("ro.csv")), "earlier");
    QVERIFY(QFile::setPermissions(dir.filePath(QStringLiteral("ro.csv")), QFile::ReadOwner));
  }
  const QStringList before =
      here.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  const QString path = out.startsWith('/') ? out : dir.filePath(out);
  const Outcome outcome = Run({"--results", report, "--csv", path}, dir.path());
  QCOMPARE(outcome.exitCode, exitCode);
  QCOMPARE(ReadAll(report), reportBytes);
  QCOMPARE(here.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
           before);
  if (exitCode == 0) {
    QCOMPARE(outcome.err, QByteArray());
    QCOMPARE(ReadAll(dir.filePath(written)), GoldenCsv());
    QVERIFY(QFileInfo(path).isSymLink());  // the link stays
  } else {
    const QString err = QString::fromUtf8(outcome.err);
    QCOMPARE(err, QStringLiteral("oberbeck: Файл «%1» не сохранён: %2.\n").arg(path, reason));
    QVERIFY2(!LatinOutsideNames(err.mid(10)), qPrintable(err));
    if (setUp == QLatin1String("fifo")) QVERIFY(QFileInfo(path).exists());
    if (setUp == QLatin1String("read-only")) QCOMPARE(ReadAll(path), QByteArray("earlier"));
  }
  QFile::setPermissions(dir.filePath(QStringLiteral("ro.csv")),
                        QFile::ReadOwner | QFile::WriteOwner);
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
