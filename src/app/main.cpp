// Лабораторная работа №1.3: the program's entry. Sets the title and the icon, creates the main
// window and the hidden confirmation dialog, shows the window centred, and runs until it is closed.
//
// The command line (command_line/command_line.h): the usage, the version and the CSV of a saved
// report or of a group need no window and no display; `--results FILE` opens the processing window
// for that report alone, `--results FILE...` or a folder the group's window, and Qt's own options
// (such as -platform) go on to Qt.

#include <QFileInfo>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "command_line/command_line.h"
#include "numbers/errors.h"
#include "numbers/extended.h"
#include "platform/application.h"
#include "platform/pictures.h"
#include "platform/window_position.h"
#include "report/report_reader.h"
#include "results/group_window.h"
#include "results/results_window.h"
#include "shell/form1.h"
#include "tables/write_ok.h"

namespace {

constexpr const char* kNoDisplay =
    "Лабораторная работа №1.3: нужен графический сеанс рабочего стола; без него запустите "
    "программу через xvfb-run.\n";

// A display that is named but cannot be reached makes the platform give up with a fatal message,
// which would abort with a core dump: say what is needed and exit instead.
QtMessageHandler previousHandler = nullptr;

void StartupMessageHandler(QtMsgType type, const QMessageLogContext& context,
                           const QString& message) {
  if (type == QtFatalMsg) {
    std::fputs(kNoDisplay, stderr);
    std::fflush(stderr);
    std::_Exit(EXIT_FAILURE);
  }
  if (previousHandler != nullptr) previousHandler(type, context, message);
}

std::optional<oberbeck::ReportTexts> ReadReport(const std::string& path) {
  try {
    return oberbeck::ReadReportFile(path);
  } catch (const std::exception& error) {
    oberbeck::ErrorLine(stderr, error.what());
    return std::nullopt;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (const std::optional<std::string> fault = oberbeck::ExtendedArithmeticFault()) {
    oberbeck::ErrorLine(stderr, *fault);
    return EXIT_FAILURE;
  }
  using oberbeck::CommandLine;
  const CommandLine commandLine = oberbeck::ParseCommandLine(argc, argv);
  if (commandLine.action != CommandLine::Action::Bench &&
      commandLine.action != CommandLine::Action::ResultsWindow &&
      commandLine.action != CommandLine::Action::GroupWindow)
    return oberbeck::RunWithoutWindow(commandLine, stdout, stderr);
  std::optional<oberbeck::ReportTexts> report;
  if (commandLine.action == CommandLine::Action::ResultsWindow) {
    report = ReadReport(commandLine.reports.front());
    if (!report) return oberbeck::kExitUsage;
  }
  std::optional<std::vector<oberbeck::results::ReportSummary>> group;
  if (commandLine.action == CommandLine::Action::GroupWindow) {
    group = oberbeck::ReadGroup(commandLine.reports, stderr);
    if (!group) return oberbeck::kExitUsage;
  }
  // Qt sees the program's name and its own options only.
  std::vector<char*> qtArguments = {argv[0]};
  for (const int index : commandLine.qtArguments) qtArguments.push_back(argv[index]);
  qtArguments.push_back(nullptr);

  if (!DisplayAvailable()) {
    std::fputs(kNoDisplay, stderr);
    return EXIT_FAILURE;
  }

  int qtArgc = static_cast<int>(qtArguments.size()) - 1;
  previousHandler = qInstallMessageHandler(StartupMessageHandler);
  TApplication application(qtArgc, qtArguments.data());
  qInstallMessageHandler(previousHandler);
  application.setWindowIcon(ApplicationIcon());  // the windows have none of their own

  if (report) {
    // The processing window for the report alone; the program ends when it is closed.
    const QString name = QFileInfo(QString::fromStdString(commandLine.reports.front())).fileName();
    std::unique_ptr<QWidget> window;
    try {
      window = std::make_unique<TResultsWindow>(
          [texts = *report] { return texts; }, QStringLiteral("Отчёт: %1").arg(name),
          QString::fromStdString(commandLine.reports.front()));
    } catch (const std::exception& error) {
      oberbeck::ErrorLine(stderr, error.what());
      return EXIT_FAILURE;
    }
    window->show();
    const int result = application.exec();
    window.reset();
    return result == 0 ? EXIT_SUCCESS : result;
  }

  if (group) {
    // The group's window; the program ends when it is closed.
    const std::vector<std::string>& given = commandLine.reports;
    const QString subtitle = given.size() == 1 ? QStringLiteral("Папка «%1», отчётов: %2")
                                                     .arg(QString::fromStdString(given.front()))
                                                     .arg(group->size())
                                               : QStringLiteral("Отчётов: %1").arg(group->size());
    TGroupWindow window(std::move(*group), subtitle);
    window.show();
    const int result = application.exec();
    return result == 0 ? EXIT_SUCCESS : result;
  }

  std::unique_ptr<TForm1> form = CreateForms();
  ShowCentred(form.get());
  const int result = application.exec();

  form.reset();
  WriteOK = nullptr;
  return result == 0 ? EXIT_SUCCESS : result;
}
