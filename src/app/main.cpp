// Лабораторная работа №1.3: the program's entry. Sets the title and the icon, creates the main
// window and the hidden confirmation dialog, shows the window centred, and runs until it is closed.
//
// The command line (command_line/command_line.h): the usage, the version and the CSV of a saved
// report or of a group need no window and no display; `--results FILE` opens the processing window
// for that report alone, `--results FILE...` or a folder the group's window. Qt's own options (such
// as -platform) are taken out by the application object before the rest is read again.

#include <QFileInfo>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "command_line/command_line.h"
#include "numbers/errors.h"
#include "platform/application.h"
#include "platform/console.h"
#include "platform/pictures.h"
#include "platform/startup.h"
#include "platform/window_position.h"
#include "report/report_reader.h"
#include "results/group_window.h"
#include "results/results_window.h"
#include "shell/form1.h"
#include "tables/write_ok.h"

namespace {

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
  UseParentConsole();
  using oberbeck::CommandLine;
  // The command line is read once without Qt; a usage error there may be Qt's own options, which
  // the application object takes out before it is read again.
  CommandLine commandLine = ReadCommandLine(argc, argv);
  if (!oberbeck::NeedsWindow(commandLine) && commandLine.action != CommandLine::Action::UsageError)
    return oberbeck::RunWithoutWindow(commandLine, stdout, stderr);
  std::optional<oberbeck::ReportTexts> report;
  std::optional<std::vector<oberbeck::results::ReportSummary>> group;
  // The report or the group of a window is read before the platform starts, so that a file that is
  // not a report is said even without a display.
  const auto readFiles = [&]() -> bool {
    if (commandLine.action == CommandLine::Action::ResultsWindow)
      report = ReadReport(commandLine.reports.front());
    if (commandLine.action == CommandLine::Action::GroupWindow)
      group = oberbeck::ReadGroup(commandLine.reports, stderr);
    return (commandLine.action != CommandLine::Action::ResultsWindow || report) &&
           (commandLine.action != CommandLine::Action::GroupWindow || group);
  };
  if (oberbeck::NeedsWindow(commandLine) && !readFiles()) return oberbeck::kExitUsage;

  TStarted started = StartApplication(argc, argv, commandLine);
  TApplication& application = *started.application;
  if (commandLine.action == CommandLine::Action::UsageError) {
    commandLine = started.commandLine;
    if (!oberbeck::NeedsWindow(commandLine))
      return oberbeck::RunWithoutWindow(commandLine, stdout, stderr);
    if (!readFiles()) return oberbeck::kExitUsage;
  }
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
  if (commandLine.soundCue) form->SetSoundCue(true, false);
  ShowCentred(form.get());
  const int result = application.exec();

  form.reset();
  WriteOK = nullptr;
  return result == 0 ? EXIT_SUCCESS : result;
}
