#pragma once
// The program's command line:
//   oberbeck                              the bench
//   oberbeck --results FILE               the processing window for that saved report
//   oberbeck --results FILE --csv OUT     the report's processing as CSV in OUT ("-": standard
//                                         output), without any window
//   oberbeck --results FILE... [--csv OUT]   two or more reports, or a folder (its *.html): the
//                                         group's summary in its window, or as CSV in OUT
//   oberbeck --sound-cue                  the bench with its sound cue on from the start (for a
//                                         room's shortcut; the stored choice stays as it is)
//   oberbeck --help | -h                  the usage on standard output
//   oberbeck --version                    the version on standard output
// An option's value may follow it or be joined with "=" (--csv=OUT); "--" ends the options.
// Anything else (an unknown option, an argument left over, an option without its value or given
// twice) is a usage error. The files after --results are collected as a list.

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "results/group_summary.h"

namespace oberbeck {

struct CommandLine {
  enum class Action { Bench, ResultsWindow, Csv, GroupWindow, GroupCsv, Help, Version, UsageError };
  Action action = Action::Bench;
  std::vector<std::string> reports;  // the files of --results
  std::string csv;                   // OUT of --csv
  std::string error;                 // UsageError: what is wrong, in Russian
  bool soundCue = false;             // --sound-cue
};

// Reads the arguments after the program's name, arguments[0] (UTF-8). Qt's own options
// (-platform NAME, -style NAME, ...) are not known here: the window's shell lets Qt take them out
// first. Never throws for any arguments.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);
CommandLine ParseCommandLine(int argc, const char* const* argv);

// Whether the action opens a window (the bench, a report's or a group's processing window).
bool NeedsWindow(const CommandLine& commandLine);

// The usage, several lines each ended by '\n'.
std::string UsageText();

// The program's name and version, one line ended by '\n'.
std::string VersionText();

// Does what needs no window (Help, Version, UsageError, Csv, GroupCsv): writes to `out` and `err`
// and returns the exit code: 0 done, 1 OUT not written, 2 a usage error or a FILE that is not a
// report (for a group: any report not read, its summary written all the same; a folder without
// reports gives the usage).
int RunWithoutWindow(const CommandLine& commandLine, std::FILE* out, std::FILE* err);

// The group that --results names (GroupWindow, GroupCsv), read and summarised, with one line on
// `err` for each report that cannot be read; nothing, after the folder's message and the usage on
// `err`, for a folder that holds no report or cannot be listed.
std::optional<std::vector<results::ReportSummary>> ReadGroup(
    const std::vector<std::string>& reports, std::FILE* err);

// One line on `err`: "oberbeck: " and `message` with its line breaks flattened.
void ErrorLine(std::FILE* err, const std::string& message);

inline constexpr int kExitNotSaved = 1;  // OUT could not be written
inline constexpr int kExitUsage = 2;     // a malformed command line, or a FILE that is not a report

}  // namespace oberbeck
