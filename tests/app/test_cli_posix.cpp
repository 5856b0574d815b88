// The command line's POSIX-only cases: a full standard output (/dev/full), a limit on the size of
// files (prlimit), OUT as a symbolic link, a FIFO or a device, and a start without any display.

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "cli_test_support.h"

namespace {

using clitest::CheckOutputRule;
using clitest::kGolden;
using clitest::Outcome;
using clitest::Run;
using clitest::WriteFile;

}  // namespace

class TestCliPosix : public QObject {
  Q_OBJECT

 private slots:
  void standardOutputFull_data();
  void standardOutputFull();
  void fileSizeLimit_data();
  void fileSizeLimit();
  void outputRules_data();
  void outputRules();
  void windowWithoutADisplay();
};

// A full standard output: whatever was to be printed, exit code 1 and one line saying why.
void TestCliPosix::standardOutputFull_data() {
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<QString>("message");
  QTest::addRow("CSV") << QStringList{"--results", kGolden, "--csv", "-"}
                       << QStringLiteral("CSV не записан");
  QTest::addRow("--help") << QStringList{"--help"} << QStringLiteral("Справка не записана");
  QTest::addRow("--version") << QStringList{"--version"} << QStringLiteral("Версия не записана");
}

void TestCliPosix::standardOutputFull() {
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
void TestCliPosix::fileSizeLimit_data() {
  QTest::addColumn<QString>("out");
  QTest::addColumn<QString>("message");
  QTest::addRow("OUT") << QStringLiteral("x.csv")
                       << QStringLiteral(
                              "oberbeck: Файл «x.csv» не сохранён: файл слишком велик.\n");
  QTest::addRow("standard output")
      << QStringLiteral("-")
      << QStringLiteral("oberbeck: CSV не записан в стандартный вывод: файл слишком велик.\n");
}

void TestCliPosix::fileSizeLimit() {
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

// OUT as a link, as something that is not a regular file, as the report through a link. A link to
// a file is followed and the link stays; each refusal is one Russian line, exit code 1, and changes
// nothing.
void TestCliPosix::outputRules_data() {
  QTest::addColumn<QString>("setUp");  // what is made in the directory first
  QTest::addColumn<QString>("out");
  QTest::addColumn<int>("exitCode");
  QTest::addColumn<QString>("written");  // the file that then holds the CSV
  QTest::addColumn<QString>("reason");
  QTest::addRow("link to a file") << "link"
                                  << "link.csv" << 0 << "sub/target.csv"
                                  << "";
  QTest::addRow("FIFO") << "fifo"
                        << "fifo" << 1 << ""
                        << "это не обычный файл, а устройство или канал";
  QTest::addRow("device") << ""
                          << "/dev/null" << 1 << ""
                          << "это не обычный файл, а устройство или канал";
  QTest::addRow("the report through a link") << "report link"
                                             << "r.csv" << 1 << ""
                                             << "это сам отчёт, из которого взяты отсчёты";
}

void TestCliPosix::outputRules() {
  QFETCH(QString, setUp);
  QFETCH(QString, out);
  QFETCH(int, exitCode);
  QFETCH(QString, written);
  QFETCH(QString, reason);
  QTemporaryDir dir;
  QVERIFY(QFile::copy(kGolden, dir.filePath(QStringLiteral("report.html"))));
  if (setUp == QLatin1String("link")) {
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    WriteFile(dir.filePath(QStringLiteral("sub/target.csv")), "earlier");
    QVERIFY(
        QFile::link(QStringLiteral("sub/target.csv"), dir.filePath(QStringLiteral("link.csv"))));
  } else if (setUp == QLatin1String("fifo")) {
    QVERIFY(mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("fifo"))).constData(), 0644) == 0);
  } else if (setUp == QLatin1String("report link")) {
    QVERIFY(QFile::link(QStringLiteral("report.html"), dir.filePath(QStringLiteral("r.csv"))));
  }
  CheckOutputRule(dir, out, exitCode, written, reason);
  if (setUp == QLatin1String("link")) QVERIFY(QFileInfo(dir.filePath(out)).isSymLink());
}

void TestCliPosix::windowWithoutADisplay() {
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

QTEST_GUILESS_MAIN(TestCliPosix)

#include "test_cli_posix.moc"
