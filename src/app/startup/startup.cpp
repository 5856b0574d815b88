#include "startup/startup.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>

#include "startup/application.h"

namespace {

// What the platform's start said, kept until it is known whether it succeeded.
struct StartupLog {
  QtMessageHandler previous = nullptr;
  struct Held {
    QtMsgType type;
    QByteArray category;
    QString message;
  };
  std::vector<Held> held;  // Qt's messages, passed on after a start
  bool noDisplay = false;  // a display server could not be reached
  QString reason;          // the platform plugin's last complaint
  const oberbeck::CommandLine* firstReading = nullptr;
  int* argc = nullptr;
  char** argv = nullptr;
};

StartupLog* startupLog = nullptr;

bool SaysNoDisplay(const QString& message) {
  // xcb: "could not connect to display :0"; Wayland: "Failed to create wl_display (...)".
  return message.contains(QLatin1String("could not connect to display")) ||
         message.contains(QLatin1String("Failed to create wl_display"));
}

[[noreturn]] void EndStartup() {
  const StartupLog& log = *startupLog;
  // Qt has taken its platform options out of argv by now: what still is not the program's own
  // is a usage error of the command line, which is said instead.
  if (log.firstReading->action == oberbeck::CommandLine::Action::UsageError) {
    const oberbeck::CommandLine left = oberbeck::ParseCommandLine(*log.argc, log.argv);
    if (left.action == oberbeck::CommandLine::Action::UsageError)
      std::_Exit(oberbeck::RunWithoutWindow(left, stdout, stderr));
  }
  if (log.noDisplay || log.reason.isEmpty()) {
    std::fputs(NoDisplayLine().c_str(), stderr);
  } else {
    oberbeck::ErrorLine(stderr,
                        "графическая платформа Qt не запускается: " + log.reason.toStdString());
  }
  std::fflush(stderr);
  std::_Exit(EXIT_FAILURE);
}

void StartupMessageHandler(QtMsgType type, const QMessageLogContext& context,
                           const QString& message) {
  StartupLog& log = *startupLog;
  if (type == QtFatalMsg) EndStartup();
  if (SaysNoDisplay(message)) log.noDisplay = true;
  const QByteArray category(context.category != nullptr ? context.category : "");
  if (category == "qt.qpa.plugin") log.reason = message;
  log.held.push_back({type, category, message});
}

}  // namespace

std::vector<std::string> Utf8Arguments(const QStringList& arguments) {
  std::vector<std::string> utf8;
  utf8.reserve(static_cast<std::size_t>(arguments.size()));
  for (const QString& argument : arguments) utf8.push_back(argument.toStdString());
  return utf8;
}

oberbeck::CommandLine ReadCommandLine(int argc, char** argv) {
  const QCoreApplication arguments(argc, argv);
  return oberbeck::ParseCommandLine(Utf8Arguments(QCoreApplication::arguments()));
}

Started StartApplication(int& argc, char** argv, const oberbeck::CommandLine& firstReading) {
  StartupLog log;
  log.firstReading = &firstReading;
  log.argc = &argc;
  log.argv = argv;
  startupLog = &log;
  log.previous = qInstallMessageHandler(StartupMessageHandler);
  Started started{std::make_unique<TApplication>(argc, argv), firstReading};
  qInstallMessageHandler(log.previous);
  startupLog = nullptr;
  if (firstReading.action == oberbeck::CommandLine::Action::UsageError)
    started.commandLine = oberbeck::ParseCommandLine(Utf8Arguments(QCoreApplication::arguments()));
  if (oberbeck::NeedsWindow(started.commandLine) && log.previous != nullptr) {
    for (const StartupLog::Held& held : log.held) {
      const QMessageLogContext context(nullptr, 0, nullptr, held.category.constData());
      log.previous(held.type, context, held.message);
    }
  }
  return started;
}

std::string NoDisplayLine() {
  return "oberbeck: нужен графический сеанс рабочего стола; без него запустите программу через "
         "xvfb-run.\n";
}
