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
  int exitCode = -1;  // -1: it did not finish normally within half a minute
  QByteArray out;
  QByteArray err;
};

// Runs the program with no display at all: neither X11 nor Wayland nor an explicit platform.
inline Outcome Run(const QStringList& arguments, const QString& workingDirectory) {
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
    environment.remove(QString::fromLatin1(name));
  process.setProcessEnvironment(environment);
  process.setWorkingDirectory(workingDirectory);
  process.start(QStringLiteral(OBERBECK_PROGRAM), arguments);
  Outcome outcome;
  if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit) {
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
