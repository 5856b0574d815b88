// The program's command line: which form each argument list is, and what is a usage error. Qt's
// own options are taken out by Qt before the shell parses what is left, so here they are unknown.
#include "command_line/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace oberbeck {
namespace {

using Action = CommandLine::Action;

// A row of the parser's table: an argument list and everything ParseCommandLine must make of it.
// The parameterized test below puts a program name in front, parses once and compares all four
// results, in error rows too. A usage error row therefore also states what had been read by then:
// "--results a.html --results b.html" still expects the report a.html. Rows are filled by
// position, so a field added anywhere but at the end shifts the values of every row.
struct ParseCase {
  const char* name;
  std::vector<const char*> arguments;  // after the program's name
  Action action;
  // Compared as a whole vector, so number and order count: "--results a.html b.html" must give
  // a.html first.
  std::vector<std::string> reports;
  // The value as typed, "-" for standard output included. Error rows differ here: "--results --csv
  // o.csv" still expects "o.csv", while the empty name in "--results= --csv o.csv" expects "".
  std::string csv;
  // Must not be null: the test reads its first character to tell the two kinds of row apart.
  const char* error;  // part of the error; "" for none
};

class Parse : public testing::TestWithParam<ParseCase> {};

TEST_P(Parse, GivesTheFormAndItsFiles) {
  const ParseCase& c = GetParam();
  // The parser takes main's layout, with the program's name at index 0, so the row without
  // arguments gives a count of 1 and "--results a.html" gives 3. No null pointer follows the last
  // argument here, as one does in main: the count alone marks the end.
  std::vector<const char*> argv = {"oberbeck"};
  argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
  const CommandLine line = ParseCommandLine(static_cast<int>(argv.size()), argv.data());
  EXPECT_EQ(line.action, c.action) << line.error;
  EXPECT_EQ(line.reports, c.reports);
  EXPECT_EQ(line.csv, c.csv);
  // An empty expectation needs its own branch: find("") succeeds at position 0 of any string, so
  // the search below would let an unexpected error through.
  if (*c.error == '\0') {
    EXPECT_EQ(line.error, "");
  } else {
    EXPECT_NE(line.error.find(c.error), std::string::npos) << line.error;
  }
}

// The lambda at the end makes each row's name part of its test's name, so names must be unique and
// hold only letters and digits. The folder rows use "." because it is a directory wherever the
// tests run; that alone sets them apart from the single a.html, which opens a results window
// instead of a group.
INSTANTIATE_TEST_SUITE_P(
    Forms, Parse,
    testing::Values(
        ParseCase{"Bench", {}, Action::Bench, {}, "", ""},
        ParseCase{"Window", {"--results", "a.html"}, Action::ResultsWindow, {"a.html"}, "", ""},
        ParseCase{
            "WindowJoined", {"--results=a b.html"}, Action::ResultsWindow, {"a b.html"}, "", ""},
        ParseCase{
            "Csv", {"--results", "a.html", "--csv", "o.csv"}, Action::Csv, {"a.html"}, "o.csv", ""},
        ParseCase{
            "CsvFirst", {"--csv=o.csv", "--results=a.html"}, Action::Csv, {"a.html"}, "o.csv", ""},
        ParseCase{"CsvToStandardOutput",
                  {"--results", "a.html", "--csv", "-"},
                  Action::Csv,
                  {"a.html"},
                  "-",
                  ""},
        ParseCase{
            "FileWithADash", {"--results", "-a.html"}, Action::ResultsWindow, {"-a.html"}, "", ""},
        // After "--" a name that begins with '-' is a report too (here the second: a group).
        ParseCase{"AfterOptionsEnd",
                  {"--results", "a.html", "--", "-b"},
                  Action::GroupWindow,
                  {"a.html", "-b"},
                  "",
                  ""},
        ParseCase{"Help", {"--help"}, Action::Help, {}, "", ""},
        ParseCase{"ShortHelp", {"-h"}, Action::Help, {}, "", ""},
        ParseCase{
            "HelpWithTheOthers", {"--results", "a.html", "-h"}, Action::Help, {"a.html"}, "", ""},
        ParseCase{"Version", {"--version"}, Action::Version, {}, "", ""},
        // Qt takes its options out before the shell parses; one that is left is not Qt's.
        ParseCase{"QtOptionLeftByQt",
                  {"-platform", "offscreen"},
                  Action::UsageError,
                  {},
                  "",
                  "неизвестный параметр «-platform»"},
        ParseCase{"UnknownOption",
                  {"--frobnicate"},
                  Action::UsageError,
                  {},
                  "",
                  "неизвестный параметр «--frobnicate»"},
        ParseCase{
            "UnknownShortOption", {"-x"}, Action::UsageError, {}, "", "неизвестный параметр «-x»"},
        ParseCase{"LeftOver", {"a.html"}, Action::UsageError, {}, "", "лишний аргумент «a.html»"},
        // Two or more reports, or a folder: a group.
        ParseCase{"TwoReports",
                  {"--results", "a.html", "b.html"},
                  Action::GroupWindow,
                  {"a.html", "b.html"},
                  "",
                  ""},
        ParseCase{"GroupCsv",
                  {"--results", "a.html", "b.html", "--csv", "o.csv"},
                  Action::GroupCsv,
                  {"a.html", "b.html"},
                  "o.csv",
                  ""},
        ParseCase{"Folder", {"--results", "."}, Action::GroupWindow, {"."}, "", ""},
        ParseCase{"FolderCsv", {"--csv=-", "--results", "."}, Action::GroupCsv, {"."}, "-", ""},
        ParseCase{"ResultsTwice",
                  {"--results", "a.html", "--results", "b.html"},
                  Action::UsageError,
                  {"a.html"},
                  "",
                  "--results указан дважды"},
        ParseCase{"ResultsWithoutFile",
                  {"--results"},
                  Action::UsageError,
                  {},
                  "",
                  "после --results нужно имя файла"},
        // An option right after --results is not its file: no report named.
        ParseCase{"ResultsThenCsv",
                  {"--results", "--csv", "o.csv"},
                  Action::UsageError,
                  {},
                  "o.csv",
                  "после --results нужен файл отчёта"},
        ParseCase{"ResultsThenCsvJoined",
                  {"--results", "--csv=o.csv"},
                  Action::UsageError,
                  {},
                  "o.csv",
                  "после --results нужен файл отчёта"},
        ParseCase{"ResultsThenOptionsEnd",
                  {"--results", "--", "--a.html"},
                  Action::ResultsWindow,
                  {"--a.html"},
                  "",
                  ""},
        ParseCase{"EmptyFile",
                  {"--results=", "--csv", "o.csv"},
                  Action::UsageError,
                  {},
                  "",
                  "пустое имя файла после --results"},
        ParseCase{"CsvWithoutResults",
                  {"--csv", "o.csv"},
                  Action::UsageError,
                  {},
                  "o.csv",
                  "для --csv нужен файл отчёта"},
        ParseCase{"CsvWithoutOut",
                  {"--results", "a.html", "--csv"},
                  Action::UsageError,
                  {"a.html"},
                  "",
                  "после --csv нужно имя файла"},
        ParseCase{"Cyrillic",
                  {"--results", "Результаты измерений.html"},
                  Action::ResultsWindow,
                  {"Результаты измерений.html"},
                  "",
                  ""}),
    [](const testing::TestParamInfo<ParseCase>& info) { return info.param.name; });

// The sound cue's option: the bench alone; meaningless for a report.
TEST(SoundCue, OnlyForTheBench) {
  struct Case {
    std::vector<const char*> arguments;
    Action action;
    // Checked for refused lines as well: with "--results" the option has been read and stays true,
    // while "--sound-cue=1" is refused with the flag still false.
    bool soundCue;
  };
  // Each element is spelled Case so that the list's type can be deduced; the loop keeps the list
  // alive while c refers into it.
  for (const Case& c : {Case{{}, Action::Bench, false}, Case{{"--sound-cue"}, Action::Bench, true},
                        Case{{"--sound-cue", "--results", "a.html"}, Action::UsageError, true},
                        Case{{"--sound-cue=1"}, Action::UsageError, false}}) {
    // Built anew on each pass, so no row sees the arguments of the one before.
    std::vector<const char*> argv = {"oberbeck"};
    argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
    const CommandLine line = ParseCommandLine(static_cast<int>(argv.size()), argv.data());
    // An expectation, not an assertion: a row that fails does not keep the later ones from
    // running.
    EXPECT_EQ(line.action, c.action) << line.error;
    EXPECT_EQ(line.soundCue, c.soundCue);
  }
}

TEST(Texts, UsageNamesEveryFormAndVersionIsOneLine) {
  const std::string usage = UsageText();
  // Only the presence of each piece is checked, so the text around them and their order may change
  // freely. The failing piece is printed.
  for (const char* part : {"--results ФАЙЛ", "--csv ВЫХОД", "ФАЙЛ... или ПАПКА", "-h, --help",
                           "--version", "«-»", "--sound-cue"})
    EXPECT_NE(usage.find(part), std::string::npos) << part;
  EXPECT_EQ(usage.back(), '\n');
  const std::string version = VersionText();
  // The first line end must be the last character: in a text of 11 characters it is found at 10.
  // An empty text would pass here too, since npos equals 0 - 1 in an unsigned size; the search for
  // the name on the next line is what rejects it.
  EXPECT_EQ(version.find('\n'), version.size() - 1);
  EXPECT_NE(version.find("oberbeck"), std::string::npos);
  EXPECT_EQ(version.find('?'), std::string::npos);  // the build's version is there
}

}  // namespace
}  // namespace oberbeck
