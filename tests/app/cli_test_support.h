#pragma once
// Support for the tests that run the built program as a separate process, without any display.

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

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

}  // namespace clitest
