// An instructor's group on the command line, run as a separate process without any display:
//   oberbeck --results FILE... --csv OUT   (two or more files, or a folder)
// writes the group's summary and exits 0 when every report was read, 2 when any was not (the
// summary still written, a line on standard error for each), 1 when OUT cannot be written or is
// one of the reports (left as it was); OUT "-" is standard output; a folder without reports gives
// the usage and exit code 2. Every report's fitted values in the summary are those of its own
// --csv.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "cli_test_support.h"
#include "files/group_files.h"
#include "results/columns.h"
#include "results/group_csv.h"
#include "results/group_summary.h"

namespace {

using clitest::kGolden;
using clitest::Outcome;
using clitest::ReadAll;
using clitest::Run;

// The fields of a CSV line, a quoted field (which may hold ';') taken whole with its quotes.
QList<QByteArray> CsvFields(const QByteArray& line) {
  QList<QByteArray> fields(1);
  bool quoted = false;
  for (const char c : line) {
    if (c == '"') quoted = !quoted;
    if (c == ';' && !quoted) {
      fields.append(QByteArray());
    } else {
      fields.last().append(c);
    }
  }
  return fields;
}

void Write(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  if (file.open(QIODevice::WriteOnly)) file.write(bytes);
}

// The group's files in the folder: "Иванов.html" and "a b;c.html", both the golden report (every
// row copied), "пусто.html" (empty, not a report), and "notes.txt" (not taken from a folder).
void MakeFolder(const QString& folder) {
  const QByteArray report = ReadAll(kGolden);
  Write(folder + QStringLiteral("/Иванов.html"), report);
  Write(folder + QStringLiteral("/a b;c.html"), report);
  Write(folder + QStringLiteral("/пусто.html"), QByteArray());
  Write(folder + QStringLiteral("/notes.txt"), "x");
}

}  // namespace

class TestGroupCli : public QObject {
  Q_OBJECT

 private slots:
  void exitCodesAndBytes_data();
  void exitCodesAndBytes();
  void fitsAreThoseOfEachReportsOwnCsv();
};

void TestGroupCli::exitCodesAndBytes_data() {
  QTest::addColumn<QStringList>("results");  // the arguments after --results, in the folder "g"
  QTest::addColumn<QString>("out");          // relative to the working directory; "-": stdout
  QTest::addColumn<int>("exitCode");
  QTest::addColumn<int>("errorLines");  // lines "oberbeck: ..." on standard error
  QTest::addColumn<bool>("usage");      // the usage after them
  QTest::addColumn<bool>("written");
  QTest::addRow("two reports") << QStringList{"g/Иванов.html", "g/a b;c.html"} << "out.csv" << 0
                               << 0 << false << true;
  QTest::addRow("a folder") << QStringList{"g"} << "out.csv" << 2 << 1 << false << true;
  QTest::addRow("a bad file among good ones")
      << QStringList{"g/Иванов.html", "g/пусто.html", "нет.html", "g/a b;c.html"} << "out.csv" << 2
      << 2 << false << true;
  QTest::addRow("a folder and a file")
      << QStringList{"g/Иванов.html", "g"} << "итог.csv" << 2 << 1 << false << true;
  QTest::addRow("to standard output")
      << QStringList{"g/Иванов.html", "g/a b;c.html"} << "-" << 0 << 0 << false << true;
  QTest::addRow("OUT cannot be written") << QStringList{"g/Иванов.html", "g/a b;c.html"}
                                         << "нет папки/out.csv" << 1 << 1 << false << false;
  QTest::addRow("OUT cannot be written, a bad file too")
      << QStringList{"g/Иванов.html", "g/пусто.html"} << "нет папки/out.csv" << 1 << 2 << false
      << false;
  QTest::addRow("OUT is one of the reports")
      << QStringList{"g/Иванов.html", "g/a b;c.html"} << "g/a b;c.html" << 1 << 1 << false << true;
  QTest::addRow("a folder without reports")
      << QStringList{"g/пустая"} << "out.csv" << 2 << 1 << true << false;
}

void TestGroupCli::exitCodesAndBytes() {
  QFETCH(QStringList, results);
  QFETCH(QString, out);
  QFETCH(int, exitCode);
  QFETCH(int, errorLines);
  QFETCH(bool, usage);
  QFETCH(bool, written);
  QTemporaryDir dir;
  MakeFolder(dir.filePath(QStringLiteral("g")));
  QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("g/пустая")));
  const Outcome outcome = Run(
      QStringList{QStringLiteral("--results")} + results + QStringList{"--csv", out}, dir.path());
  QCOMPARE(outcome.exitCode, exitCode);
  QCOMPARE(outcome.err.count("oberbeck: "), errorLines);
  const int usageAt = outcome.err.indexOf("Использование: oberbeck");
  QCOMPARE(usageAt >= 0, usage);
  if (!usage) QCOMPARE(outcome.err.count('\n'), errorLines);  // one line each
  if (out == QLatin1String("-")) {
    QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());  // no file "-"
  } else {
    QCOMPARE(outcome.out, QByteArray());
    if (results.contains(out)) {  // refused: the report is as it was
      QCOMPARE(ReadAll(dir.filePath(out)), ReadAll(kGolden));
      return;
    }
    QCOMPARE(QFile::exists(dir.filePath(out)), written);
  }
  if (!written) return;
  // The bytes: the core's summary of the same files, named as given.
  const QString previous = QDir::currentPath();
  QDir::setCurrent(dir.path());
  std::vector<std::string> arguments;
  for (const QString& result : results) arguments.push_back(result.toStdString());
  const std::vector<std::string> files = oberbeck::results::GroupReportFiles(arguments);
  // A file named twice (a folder and a file in it) is one line.
  const std::vector<oberbeck::results::ReportSummary> group =
      oberbeck::results::SummariseGroup(files);
  const std::string expected = oberbeck::results::GroupCsv(group);
  QDir::setCurrent(previous);
  const QByteArray bytes = out == QLatin1String("-") ? outcome.out : ReadAll(dir.filePath(out));
  QCOMPARE(bytes, QByteArray::fromStdString(expected));
  // One line a report after the header; the name with ';' quoted; the copy found.
  QCOMPARE(bytes.count("\r\n"), 1 + static_cast<int>(group.size()));
  // A file is named as given, or found in the folder with the system's separator ("g\\a b;c.html"
  // on Windows).
  const auto named = [&results](const QString& name) {
    return (results.contains(name) ? name : QDir::toNativeSeparators(name)).toUtf8();
  };
  if (results.contains(QStringLiteral("g/a b;c.html")) || results.contains(QStringLiteral("g")))
    QVERIFY(bytes.contains("\r\n\"" + named(QStringLiteral("g/a b;c.html")) + "\";"));
  // The two reports hold the same texts: named once, not as ten rows.
  QVERIFY(bytes.contains(named(QStringLiteral("g/Иванов.html")) + ": файлы одинаковы, сильное"));
}

void TestGroupCli::fitsAreThoseOfEachReportsOwnCsv() {
  QTemporaryDir dir;
  MakeFolder(dir.filePath(QStringLiteral("g")));
  QFile::remove(dir.filePath(QStringLiteral("g/пусто.html")));
  QCOMPARE(Run({"--results", "g", "--csv", "group.csv"}, dir.path()).exitCode, 0);
  const QList<QByteArray> lines = ReadAll(dir.filePath(QStringLiteral("group.csv"))).split('\n');
  QCOMPARE(lines.size(), 4);  // the header, two reports, and the empty rest after the last CR LF
  for (int k = 1; k <= 2; ++k) {
    QByteArray line = lines[k].chopped(1);  // CR
    const QString name = k == 1 ? QStringLiteral("a b;c.html") : QStringLiteral("Иванов.html");
    QCOMPARE(Run({"--results", "g/" + name, "--csv", "single.csv"}, dir.path()).exitCode, 0);
    // The single CSV's fits block: Значение, Погрешность and Отклонение of its four lines.
    const QByteArray single = ReadAll(dir.filePath(QStringLiteral("single.csv")));
    const QList<QByteArray> fits = single.mid(single.indexOf("\r\n\r\n") + 4).split('\n').mid(1, 4);
    QByteArrayList expected;
    for (const QByteArray& fit : fits) {
      const QList<QByteArray> f = fit.chopped(1).split(';');
      expected << f[1] << f[2] << f[4];
    }
    // The fitted values are the twelve fields before the last, «Отметки».
    const QList<QByteArray> fields = CsvFields(line);
    QCOMPARE(fields.size(), qsizetype(oberbeck::results::group_column::kCount));
    QCOMPARE(fields.mid(oberbeck::results::group_column::kFits, 12), expected);
  }
}

QTEST_GUILESS_MAIN(TestGroupCli)

#include "test_group_cli.moc"
