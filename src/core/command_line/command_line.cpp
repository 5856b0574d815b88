/*
 * Turns the program's arguments into a CommandLine: one pass collects options and report names,
 * then the rules between options are checked, and last one action is chosen. The first error ends
 * the pass and outranks every other outcome. The loop and Value() share the position i_, which
 * moves on when an option takes the next argument as its value.
 */
#include "command_line/command_line.h"

#include <optional>
#include <string_view>

#include "files/group_files.h"

#ifndef OBERBECK_VERSION
// Must be a string literal, because VersionText() joins it to its neighbours at compile time;
// without a definition from the build, --version prints "?".
#define OBERBECK_VERSION "?"
#endif

namespace oberbeck {

namespace {

// Serves one parse, since line_ and i_ carry its state. The arguments are held by reference, so
// the vector must outlive the parser.
class Parser {
 public:
  explicit Parser(const std::vector<std::string>& arguments) : arguments_(arguments) {}

  CommandLine Parse() {
    bool results = false;
    bool help = false;
    bool version = false;
    bool csv = false;
    bool optionsEnd = false;
    // Index 0 is the program's own name and is skipped.
    for (i_ = 1; i_ < arguments_.size() && line_.error.empty(); ++i_) {
      const std::string_view arg = arguments_[i_];
      // An empty argument and a lone "-" count as operands, and after "--" so does everything,
      // which lets a report be named "-x.html".
      if (optionsEnd || arg.size() < 2 || arg.front() != '-') {
        Operand(arg, results);
      } else if (arg == "--") {
        optionsEnd = true;
      } else if (arg == "--help" || arg == "-h") {
        help = true;
      } else if (arg == "--version") {
        version = true;
      } else if (arg == "--sound-cue") {
        line_.soundCue = true;
      } else if (Is(arg, "--results")) {
        if (results) {
          Fail("параметр --results указан дважды");
          break;
        }
        results = true;
        // "--results --csv OUT" names no report: the option after it is not its file.
        const bool optionFollows = arg.size() == std::string_view("--results").size() &&
                                   i_ + 1 < arguments_.size() &&
                                   arguments_[i_ + 1].substr(0, 2) == "--";
        // i_ stays put, so the next round reads that option itself. In "--results --csv out.csv
        // a.html" the option --csv takes out.csv, and a.html then arrives as the report.
        if (optionFollows) continue;
        // The value goes the same way as later bare words, so "--results a b" and "--results=a b"
        // both give two reports.
        if (std::optional<std::string> file = Value(arg, "--results")) Operand(*file, results);
      } else if (Is(arg, "--csv")) {
        if (csv) {
          Fail("параметр --csv указан дважды");
          break;
        }
        csv = true;
        if (std::optional<std::string> out = Value(arg, "--csv")) line_.csv = *out;
      } else {
        Fail("неизвестный параметр «" + std::string(arg) + "»");
      }
    }
    // These rules wait for the end of the pass because --csv may stand before --results. They hold
    // beside --help too: "--help --csv x" is a usage error.
    if (line_.error.empty()) {
      if (line_.soundCue && results)
        Fail("--sound-cue относится к лабораторной установке, не к --results");
      else if (csv && !results)
        Fail("для --csv нужен файл отчёта: --results ФАЙЛ --csv ВЫХОД");
      else if (results && line_.reports.empty())
        Fail("после --results нужен файл отчёта");
    }
    // Two or more reports, or a folder: a group.
    const bool group = line_.reports.size() > 1 ||
                       (line_.reports.size() == 1 && results::IsFolder(line_.reports.front()));
    // The order of the tests is the priority. The csv branch precedes results because by now csv
    // implies results, and the results branch would otherwise take those cases. With none of them
    // set, the action keeps its initial value.
    if (!line_.error.empty()) {
      line_.action = CommandLine::Action::UsageError;
    } else if (help) {
      line_.action = CommandLine::Action::Help;
    } else if (version) {
      line_.action = CommandLine::Action::Version;
    } else if (csv) {
      line_.action = group ? CommandLine::Action::GroupCsv : CommandLine::Action::Csv;
    } else if (results) {
      line_.action = group ? CommandLine::Action::GroupWindow : CommandLine::Action::ResultsWindow;
    }
    return line_;
  }

 private:
  static bool Is(std::string_view arg, std::string_view name) {
    // The character after the name must be "=" or absent: "--csv=x" matches "--csv", while
    // "--csvx" does not and is reported as unknown.
    return arg.substr(0, name.size()) == name &&
           (arg.size() == name.size() || arg[name.size()] == '=');
  }

  void Fail(const std::string& error) {
    // A later failure does not replace the message of the first.
    if (line_.error.empty()) line_.error = error;
  }

  // An argument that is not an option: a report of --results, or one left over.
  void Operand(std::string_view arg, bool results) {
    // The flag is that of the moment, so a file name standing before --results is reported as left
    // over.
    if (!results) {
      Fail("лишний аргумент «" + std::string(arg) + "»");
    } else if (arg.empty()) {
      Fail("пустое имя файла отчёта");
    } else {
      line_.reports.emplace_back(arg);
    }
  }

  // The value of the option `arg` (named `name`): after "=", or the next argument.
  std::optional<std::string> Value(std::string_view arg, std::string_view name) {
    std::string value;
    // Is() has already matched, so anything longer than the name has "=" right after it. For
    // "--csv=out" the name is 5 characters long and the value starts at index 6.
    if (arg.size() > name.size()) {
      value = std::string(arg.substr(name.size() + 1));
    } else if (i_ + 1 < arguments_.size()) {
      // Advancing i_ keeps the loop from reading the value again as an argument of its own.
      value = arguments_[++i_];
    } else {
      Fail("после " + std::string(name) + " нужно имя файла");
      return std::nullopt;
    }
    // Reached both by "--csv=" and by an empty next argument.
    if (value.empty()) {
      Fail("пустое имя файла после " + std::string(name));
      return std::nullopt;
    }
    return value;
  }

  const std::vector<std::string>& arguments_;
  std::size_t i_ = 1;
  CommandLine line_;
};

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  return Parser(arguments).Parse();
}

CommandLine ParseCommandLine(int argc, const char* const* argv) {
  // Copies the strings, so argv must hold argc valid pointers only during this call.
  return ParseCommandLine(std::vector<std::string>(argv, argv + argc));
}

bool NeedsWindow(const CommandLine& commandLine) {
  // The CSV actions, help, version and usage errors all give false.
  return commandLine.action == CommandLine::Action::Bench ||
         commandLine.action == CommandLine::Action::ResultsWindow ||
         commandLine.action == CommandLine::Action::GroupWindow;
}

std::string UsageText() {
  return "Использование: oberbeck [--sound-cue | --results ФАЙЛ... [--csv ВЫХОД]]\n"
         "  без параметров          лабораторная установка\n"
         "  --sound-cue             установка с включённым звуковым сигналом на пути h\n"
         "  --results ФАЙЛ          окно обработки результатов сохранённого отчёта ФАЙЛ\n"
         "  --results ФАЙЛ --csv ВЫХОД\n"
         "                          обработка отчёта в файл CSV ВЫХОД без окна\n"
         "                          (ВЫХОД «-» — стандартный вывод)\n"
         "  --results ФАЙЛ... или ПАПКА [--csv ВЫХОД]\n"
         "                          сводная таблица группы отчётов (все *.html папки):\n"
         "                          окно или файл CSV\n"
         "  -h, --help              эта справка\n"
         "  --version               версия программы\n";
}

std::string VersionText() {
  return "oberbeck (Лабораторная работа №1.3) " OBERBECK_VERSION "\n";
}

}  // namespace oberbeck
