#include "command_line/command_line.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "results/group_files.h"

#ifndef OBERBECK_VERSION
#define OBERBECK_VERSION "?"
#endif

namespace oberbeck {

namespace {

// Qt's own options, as QGuiApplication and QApplication read them (with one dash or two).
constexpr std::array<std::string_view, 14> kQtOptionsWithValue = {
    "platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
    "geometry", "qwindowicon",        "qwindowtitle",  "title",  "session",
    "style",    "stylesheet",         "display",       "name"};
constexpr std::array<std::string_view, 5> kQtFlags = {"reverse", "widgetcount", "nograb", "dograb",
                                                      "sync"};

template <std::size_t N>
bool OneOf(const std::array<std::string_view, N>& names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

class Parser {
 public:
  Parser(int argc, const char* const* argv) : argc_(argc), argv_(argv) {}

  CommandLine Parse() {
    bool results = false;
    bool help = false;
    bool version = false;
    bool csv = false;
    bool optionsEnd = false;
    for (i_ = 1; i_ < argc_ && line_.error.empty(); ++i_) {
      const std::string_view arg = argv_[i_];
      if (optionsEnd || arg.size() < 2 || arg.front() != '-') {
        Operand(arg, results);
      } else if (arg == "--") {
        optionsEnd = true;
      } else if (arg == "--help" || arg == "-h") {
        help = true;
      } else if (arg == "--version") {
        version = true;
      } else if (Is(arg, "--results")) {
        if (results) {
          Fail("параметр --results указан дважды");
          break;
        }
        results = true;
        // "--results --csv OUT" names no report: the option after it is not its file.
        const bool optionFollows = arg.size() == std::string_view("--results").size() &&
                                   i_ + 1 < argc_ &&
                                   std::string_view(argv_[i_ + 1]).substr(0, 2) == "--";
        if (optionFollows) continue;
        if (std::optional<std::string> file = Value(arg, "--results")) Operand(*file, results);
      } else if (Is(arg, "--csv")) {
        if (csv) {
          Fail("параметр --csv указан дважды");
          break;
        }
        csv = true;
        if (std::optional<std::string> out = Value(arg, "--csv")) line_.csv = *out;
      } else if (!QtOption(arg)) {
        Fail("неизвестный параметр «" + std::string(arg) + "»");
      }
    }
    if (line_.error.empty()) {
      if (csv && !results)
        Fail("для --csv нужен файл отчёта: --results ФАЙЛ --csv ВЫХОД");
      else if (results && line_.reports.empty())
        Fail("после --results нужен файл отчёта");
    }
    // Two or more reports, or a folder: a group.
    const bool group = line_.reports.size() > 1 ||
                       (line_.reports.size() == 1 && results::IsFolder(line_.reports.front()));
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
    return arg.substr(0, name.size()) == name &&
           (arg.size() == name.size() || arg[name.size()] == '=');
  }

  void Fail(const std::string& error) {
    if (line_.error.empty()) line_.error = error;
  }

  // An argument that is not an option: a report of --results, or one left over.
  void Operand(std::string_view arg, bool results) {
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
    if (arg.size() > name.size()) {
      value = std::string(arg.substr(name.size() + 1));
    } else if (i_ + 1 < argc_) {
      value = argv_[++i_];
    } else {
      Fail("после " + std::string(name) + " нужно имя файла");
      return std::nullopt;
    }
    if (value.empty()) {
      Fail("пустое имя файла после " + std::string(name));
      return std::nullopt;
    }
    return value;
  }

  // Qt's option at `arg` (with its value), kept for Qt; false when it is not one of Qt's.
  bool QtOption(std::string_view arg) {
    std::string_view name = arg.substr(arg.rfind('-', 1) + 1);  // one dash or two
    const std::size_t equals = name.find('=');
    if (equals != std::string_view::npos) {
      if (!OneOf(kQtOptionsWithValue, name.substr(0, equals)) &&
          name.substr(0, equals) != "qmljsdebugger")
        return false;
      line_.qtArguments.push_back(i_);
      return true;
    }
    if (OneOf(kQtFlags, name)) {
      line_.qtArguments.push_back(i_);
      return true;
    }
    if (!OneOf(kQtOptionsWithValue, name)) return false;
    line_.qtArguments.push_back(i_);
    if (i_ + 1 < argc_) {
      line_.qtArguments.push_back(++i_);
    } else {
      Fail("после " + std::string(arg) + " нужно значение");
    }
    return true;
  }

  int argc_;
  const char* const* argv_;
  int i_ = 1;
  CommandLine line_;
};

}  // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv) {
  return Parser(argc, argv).Parse();
}

std::string UsageText() {
  return "Использование: oberbeck [--results ФАЙЛ... [--csv ВЫХОД]]\n"
         "  без параметров          лабораторная установка\n"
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
