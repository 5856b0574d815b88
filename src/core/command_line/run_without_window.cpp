// The command line's forms that need no window and no display: the usage, the version, and the
// CSV of a report or of a group's summary written to a file or to standard output.

#include <cerrno>
#include <cstdio>
#include <string>

#include "command_line/command_line.h"
#include "command_line/console_text.h"
#include "files/group_files.h"
#include "files/output_file.h"
#include "files/report_file.h"
#include "files/system_error.h"
#include "report/report_reader.h"
#include "results/group_csv.h"
#include "results/results.h"

namespace oberbeck {

namespace {

// `text` on standard output: 0, or kExitNotSaved after one line on `err`: `notWritten` ("CSV не
// записан"), where, and why.
int WriteStandardOutput(const std::string& text, const std::string& notWritten, std::FILE* stdOut,
                        std::FILE* err) {
  IgnoreFileSizeSignal();
  errno = 0;
  if (WriteText(stdOut, text)) return 0;
  const int error = errno;
  ErrorLine(err, notWritten + " в стандартный вывод: " +
                     (error != 0 ? SystemErrorReason(error) : "ошибка записи") + ".");
  return kExitNotSaved;
}

// `csv` written to OUT ("-": standard output), which may be none of `inputs`: 0, or kExitNotSaved
// after one line on `err`.
int WriteOutput(const std::string& csv, const std::string& out,
                const std::vector<std::string>& inputs, std::FILE* stdOut, std::FILE* err) {
  if (out == "-") {
    WriteBytesAsTheyAre(stdOut);
    return WriteStandardOutput(csv, "CSV не записан", stdOut, err);
  }
  const std::string reason = results::SaveOutputFile(out, csv, inputs);
  if (reason.empty()) return 0;
  ErrorLine(err, results::NotSavedMessage(out, reason));
  return kExitNotSaved;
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
  return WriteOutput(csv, out, {report}, stdOut, err);
}

// --results FILE... --csv OUT: the summary is written even when a report could not be read.
int WriteGroupCsv(const std::vector<std::string>& reports, const std::string& out,
                  std::FILE* stdOut, std::FILE* err) {
  const std::optional<std::vector<results::ReportSummary>> group = ReadGroup(reports, err);
  if (!group) return kExitUsage;
  std::vector<std::string> inputs;
  bool allRead = true;
  for (const results::ReportSummary& report : *group) {
    inputs.push_back(report.file);
    allRead = allRead && report.error.empty();
  }
  const int written = WriteOutput(results::GroupCsv(*group), out, inputs, stdOut, err);
  return written != 0 ? written : allRead ? 0 : kExitUsage;
}

}  // namespace

void ErrorLine(std::FILE* err, const std::string& message) {
  std::string line = "oberbeck: " + message;
  for (char& c : line)
    if (c == '\n' || c == '\r') c = ' ';
  line += '\n';
  WriteText(err, line);
}

std::optional<std::vector<results::ReportSummary>> ReadGroup(
    const std::vector<std::string>& reports, std::FILE* err) {
  std::vector<std::string> files;
  try {
    files = results::GroupReportFiles(reports);
  } catch (const results::EGroupFolder& error) {
    ErrorLine(err, error.what());
    WriteText(err, UsageText());
    return std::nullopt;
  }
  std::vector<results::ReportSummary> group = results::SummariseGroup(files);
  for (const results::ReportSummary& report : group)
    if (!report.error.empty()) ErrorLine(err, report.error);
  return group;
}

int RunWithoutWindow(const CommandLine& commandLine, std::FILE* out, std::FILE* err) {
  switch (commandLine.action) {
    case CommandLine::Action::Help:
      return WriteStandardOutput(UsageText(), "Справка не записана", out, err);
    case CommandLine::Action::Version:
      return WriteStandardOutput(VersionText(), "Версия не записана", out, err);
    case CommandLine::Action::Csv:
      return WriteCsv(commandLine.reports.front(), commandLine.csv, out, err);
    case CommandLine::Action::GroupCsv:
      return WriteGroupCsv(commandLine.reports, commandLine.csv, out, err);
    case CommandLine::Action::UsageError:
    case CommandLine::Action::Bench:
    case CommandLine::Action::ResultsWindow:
    case CommandLine::Action::GroupWindow:
      break;
  }
  ErrorLine(err, commandLine.error);
  WriteText(err, UsageText());
  return kExitUsage;
}

}  // namespace oberbeck
