// The command line's forms that need no window and no display: the usage, the version, and the
// CSV of a report written to a file or to standard output.

#include <cerrno>
#include <cstdio>
#include <string>

#include "command_line/command_line.h"
#include "report/report_reader.h"
#include "results/output_file.h"
#include "results/output_target.h"
#include "results/results.h"

namespace oberbeck {

namespace {

bool Write(std::FILE* file, const std::string& text) {
  return std::fwrite(text.data(), 1, text.size(), file) == text.size() && std::fflush(file) == 0;
}

// --results FILE --csv OUT: the core alone.
int WriteCsv(const std::string& report, const std::string& out, std::FILE* stdOut, std::FILE* err) {
  std::string csv;
  try {
    csv = results::ResultsCsv(results::ProcessResults(ReadReportFile(report)));
  } catch (const std::exception& error) {
    ErrorLine(err, error.what());
    return kExitUsage;
  }
  if (out == "-") {
    errno = 0;
    if (Write(stdOut, csv)) return 0;
    const int error = errno;
    ErrorLine(err, "CSV не записан в стандартный вывод: " +
                       (error != 0 ? results::SystemErrorReason(error) : "ошибка записи") + ".");
    return kExitNotSaved;
  }
  const std::string reason = results::SaveOutputFile(out, csv, report);
  if (reason.empty()) return 0;
  ErrorLine(err, results::NotSavedMessage(out, reason));
  return kExitNotSaved;
}

}  // namespace

void ErrorLine(std::FILE* err, const std::string& message) {
  std::string line = "oberbeck: " + message;
  for (char& c : line)
    if (c == '\n' || c == '\r') c = ' ';
  line += '\n';
  Write(err, line);
}

int RunWithoutWindow(const CommandLine& commandLine, std::FILE* out, std::FILE* err) {
  switch (commandLine.action) {
    case CommandLine::Action::Help:
      return Write(out, UsageText()) ? 0 : kExitNotSaved;
    case CommandLine::Action::Version:
      return Write(out, VersionText()) ? 0 : kExitNotSaved;
    case CommandLine::Action::Csv:
      return WriteCsv(commandLine.reports.front(), commandLine.csv, out, err);
    case CommandLine::Action::UsageError:
    case CommandLine::Action::Bench:
    case CommandLine::Action::ResultsWindow:
      break;
  }
  ErrorLine(err, commandLine.error);
  Write(err, UsageText());
  return kExitUsage;
}

}  // namespace oberbeck
