// Лабораторная работа №1.3: the program's entry. Sets the title and the icon, creates the main
// window and the hidden confirmation dialog, shows the window centred, and runs until it is closed.
//
// For instructors, forms that process saved reports instead:
//   oberbeck --results FILE             the processing window for that report alone
//   oberbeck --results FILE --csv OUT   the CSV of that report written to OUT, without any display
//   oberbeck --results FILE... [--csv OUT]   two or more reports, or a folder (its *.html): the
//                                       group's summary in its window, or its CSV written to OUT
// A FILE that cannot be read or is not a report: one line on standard error, exit code 2, and no
// OUT written; in a group, a line on standard error for each, its line of the summary says why,
// the summary is written all the same, and the exit code is 2. A malformed use of these options,
// or a folder without reports: the usage on standard error, exit code 2. Any other argument is
// left to Qt as before (its own options such as -platform), or ignored.

#include <QFileInfo>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "numbers/errors.h"
#include "platform/application.h"
#include "platform/pictures.h"
#include "platform/window_position.h"
#include "report/report_file.h"
#include "report/report_reader.h"
#include "results/group_csv.h"
#include "results/group_files.h"
#include "results/group_summary.h"
#include "results/group_window.h"
#include "results/results.h"
#include "results/results_window.h"
#include "shell/form1.h"
#include "tables/write_ok.h"

namespace {

constexpr const char* kNoDisplay =
    "Лабораторная работа №1.3: нужен графический сеанс рабочего стола; без него запустите "
    "программу через xvfb-run.\n";

constexpr const char* kUsage = "Использование: oberbeck [--results ФАЙЛ|ПАПКА... [--csv ВЫХОД]]\n";

constexpr int kExitUsage = 2;     // a malformed command line, or a FILE that is not a report
constexpr int kExitNotSaved = 1;  // OUT could not be written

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

// The command line's own options; everything else goes on to Qt.
struct Options {
  std::vector<std::string> results;  // --results FILE... (empty: not given)
  std::optional<std::string> csv;    // --csv OUT
  bool malformed = false;
  std::vector<char*> rest;  // argv without our options, for QApplication
};

Options ParseOptions(int argc, char** argv) {
  Options options;
  options.rest.push_back(argv[0]);
  auto take = [&](std::optional<std::string>& slot, const char* name, int& i) {
    const std::size_t length = std::strlen(name);
    const char* arg = argv[i];
    if (slot) options.malformed = true;  // given twice
    if (arg[length] == '=') {
      slot = std::string(arg + length + 1);
    } else if (i + 1 < argc) {
      slot = std::string(argv[++i]);
    } else {
      options.malformed = true;
      slot = std::string();
    }
    if (slot->empty()) options.malformed = true;
  };
  auto is = [](const char* arg, const char* name) {
    const std::size_t length = std::strlen(name);
    return std::strncmp(arg, name, length) == 0 && (arg[length] == '\0' || arg[length] == '=');
  };
  for (int i = 1; i < argc; ++i) {
    if (is(argv[i], "--results")) {
      if (!options.results.empty()) options.malformed = true;  // given twice
      std::optional<std::string> first;
      take(first, "--results", i);
      options.results.push_back(*first);
      // More files up to the next option.
      while (i + 1 < argc && argv[i + 1][0] != '-') options.results.push_back(argv[++i]);
    } else if (is(argv[i], "--csv"))
      take(options.csv, "--csv", i);
    else
      options.rest.push_back(argv[i]);
  }
  if (options.csv && options.results.empty()) options.malformed = true;
  options.rest.push_back(nullptr);
  return options;
}

// One line on standard error: the program's name and the message with its line breaks flattened.
void ErrorLine(const std::string& message) {
  std::string line = "oberbeck: " + message;
  for (char& c : line)
    if (c == '\n' || c == '\r') c = ' ';
  line += '\n';
  std::fputs(line.c_str(), stderr);
}

std::optional<oberbeck::ReportTexts> ReadReport(const std::string& path) {
  try {
    return oberbeck::ReadReportFile(path);
  } catch (const std::exception& error) {
    ErrorLine(error.what());
    return std::nullopt;
  }
}

// --results FILE --csv OUT: the core alone, no Qt application and no display.
int WriteCsv(const std::string& file, const std::string& out) {
  const auto texts = ReadReport(file);
  if (!texts) return kExitUsage;
  try {
    const std::string csv =
        oberbeck::results::ResultsCsv(oberbeck::results::ProcessResults(*texts));
    oberbeck::SaveFileAtomically(out, csv);
  } catch (const std::exception& error) {
    ErrorLine(out + ": " + error.what());
    return kExitNotSaved;
  }
  return EXIT_SUCCESS;
}

using oberbeck::results::ReportSummary;

// Whether --results names a group: two or more files, or a folder.
bool IsGroup(const std::vector<std::string>& results) {
  return results.size() > 1 || (results.size() == 1 && oberbeck::results::IsFolder(results[0]));
}

// The group's reports read and summarised; each that cannot be read says so on standard error. A
// folder without reports, or one that cannot be listed: its message and the usage, and nothing.
std::optional<std::vector<ReportSummary>> ReadGroup(const std::vector<std::string>& arguments) {
  std::vector<std::string> files;
  try {
    files = oberbeck::results::GroupReportFiles(arguments);
  } catch (const std::exception& error) {
    ErrorLine(error.what());
    std::fputs(kUsage, stderr);
    return std::nullopt;
  }
  std::vector<ReportSummary> group = oberbeck::results::SummariseGroup(files);
  for (const ReportSummary& report : group)
    if (!report.error.empty()) ErrorLine(report.error);
  return group;
}

// --results FILE... --csv OUT for a group: the summary is written even when some report could not
// be read (exit code 2 then).
int WriteGroupCsv(const std::vector<ReportSummary>& group, const std::string& out) {
  try {
    oberbeck::SaveFileAtomically(out, oberbeck::results::GroupCsv(group));
  } catch (const std::exception& error) {
    ErrorLine(out + ": " + error.what());
    return kExitNotSaved;
  }
  for (const ReportSummary& report : group)
    if (!report.error.empty()) return kExitUsage;
  return EXIT_SUCCESS;
}

}  // namespace

int main(int argc, char** argv) {
  Options options = ParseOptions(argc, argv);
  if (options.malformed) {
    std::fputs(kUsage, stderr);
    return kExitUsage;
  }
  std::optional<std::vector<ReportSummary>> group;
  std::optional<oberbeck::ReportTexts> report;
  if (IsGroup(options.results)) {
    group = ReadGroup(options.results);
    if (!group) return kExitUsage;
    if (options.csv) return WriteGroupCsv(*group, *options.csv);
  } else if (!options.results.empty()) {
    if (options.csv) return WriteCsv(options.results[0], *options.csv);
    report = ReadReport(options.results[0]);
    if (!report) return kExitUsage;
  }

  if (!DisplayAvailable()) {
    std::fputs(kNoDisplay, stderr);
    return EXIT_FAILURE;
  }

  int qtArgc = static_cast<int>(options.rest.size()) - 1;
  previousHandler = qInstallMessageHandler(StartupMessageHandler);
  TApplication application(qtArgc, options.rest.data());
  qInstallMessageHandler(previousHandler);
  application.setWindowIcon(ApplicationIcon());  // the windows have none of their own

  if (report) {
    // The processing window for the report alone; the program ends when it is closed.
    const QString name = QFileInfo(QString::fromStdString(options.results[0])).fileName();
    std::unique_ptr<QWidget> window;
    try {
      window = std::make_unique<TResultsWindow>([texts = *report] { return texts; },
                                                QStringLiteral("Отчёт: %1").arg(name));
    } catch (const std::exception& error) {
      ErrorLine(error.what());
      return EXIT_FAILURE;
    }
    window->show();
    const int result = application.exec();
    window.reset();
    return result == 0 ? EXIT_SUCCESS : result;
  }

  if (group) {
    // The group's window; the program ends when it is closed.
    const QString subtitle = options.results.size() == 1
                                 ? QStringLiteral("Папка «%1», отчётов: %2")
                                       .arg(QString::fromStdString(options.results[0]))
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
