#pragma once
// Support for the tests that run the built program as a separate process, without any display.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include "report/report_reader.h"
#include "results/results.h"

namespace clitest {

struct Outcome {
  int exitCode = -1;
  QByteArray out;
  QByteArray err;
};

// Runs the program with no display at all: neither X11 nor Wayland nor an explicit platform. With
// `offscreen`, a window could open (on the offscreen platform) and the program would not end.
inline Outcome Run(const QStringList& arguments, const QString& workingDirectory,
                   bool offscreen = false, const QString& standardOutputFile = {}) {
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
    environment.remove(QString::fromLatin1(name));
  if (offscreen) environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  process.setProcessEnvironment(environment);
  if (!standardOutputFile.isEmpty()) process.setStandardOutputFile(standardOutputFile);
  process.setWorkingDirectory(workingDirectory);
  process.start(QStringLiteral(OBERBECK_PROGRAM), arguments);
  Outcome outcome;
  if (!process.waitForFinished(offscreen ? 10000 : 30000) ||
      process.exitStatus() != QProcess::NormalExit) {
    process.kill();
    return outcome;
  }
  outcome.exitCode = process.exitCode();
  outcome.out = process.readAllStandardOutput();
  outcome.err = process.readAllStandardError();
  return outcome;
}

inline QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline const QString kGolden =
    QStringLiteral(OBERBECK_SOURCE_DIR "/tests/core/report/golden/filled.html");

inline void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  if (file.open(QIODevice::WriteOnly)) file.write(bytes);
}

inline QByteArray GoldenCsv() {
  return QByteArray::fromStdString(oberbeck::results::ResultsCsv(
      oberbeck::results::ProcessResults(oberbeck::ReadReportFile(kGolden.toStdString()))));
}

// Whether `text` holds a Latin letter outside the quoted file names («...»): system English text.
inline bool LatinOutsideNames(const QString& text) {
  int depth = 0;
  for (const QChar c : text) {
    if (c == QChar(0x00AB)) ++depth;
    if (c == QChar(0x00BB)) --depth;
    if (depth == 0 && c.isLetter() && c.unicode() < 128) return true;
  }
  return false;
}

// --results report.html --csv OUT in `dir`, which holds report.html (a copy of the golden report)
// and whatever the case made there first. A refusal (exitCode 1) is one Russian line with
// `reason`, and leaves the report, the directory and what OUT was as they were; a success writes
// the CSV to `written` (OUT, or the file its link leads to).
inline void CheckOutputRule(const QTemporaryDir& dir, const QString& out, int exitCode,
                            const QString& written, const QString& reason) {
  const QDir here(dir.path());
  const QString report = dir.filePath(QStringLiteral("report.html"));
  const QByteArray reportBytes = ReadAll(report);
  const QString path = QDir::isAbsolutePath(out) ? out : dir.filePath(out);
  const QFileInfo target(path);
  const bool wasFile = target.isFile() && !target.isSymLink();
  const QByteArray previous = wasFile ? ReadAll(path) : QByteArray();
  const QStringList before =
      here.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  const Outcome outcome = Run({"--results", report, "--csv", path}, dir.path());
  QCOMPARE(outcome.exitCode, exitCode);
  QCOMPARE(ReadAll(report), reportBytes);
  QCOMPARE(here.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
           before);
  if (exitCode == 0) {
    QCOMPARE(outcome.err, QByteArray());
    QCOMPARE(ReadAll(dir.filePath(written)), GoldenCsv());
    return;
  }
  // Standard error is a text stream: its line ends are "\r\n" on Windows.
  const QString err = QString::fromUtf8(outcome.err).replace(QStringLiteral("\r\n"), "\n");
  QCOMPARE(err, QStringLiteral("oberbeck: Файл «%1» не сохранён: %2.\n").arg(path, reason));
  QVERIFY2(!LatinOutsideNames(err.mid(10)), qPrintable(err));
  if (wasFile) QCOMPARE(ReadAll(path), previous);
}

}  // namespace clitest
