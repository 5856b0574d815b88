// What the command line prints, read where it lands on Windows: a console shows the Russian text
// as characters whatever its code page (866, a Russian Windows console's, here), while a file and a
// pipe get the bytes the C run-time writes, the CSV's exactly.
//
// The console rows need a console: under wine a program gets one when it runs in a terminal (the
// test stage starts this program once more under `script` for them) or in wineconsole. Without
// one they are skipped, unless OBERBECK_TEST_CONSOLE is set, when they fail.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "command_line/command_line.h"
#include "command_line/console_text.h"
#include "report/report_reader.h"
#include "results/results.h"

namespace oberbeck {
namespace {

const std::string kGolden = OBERBECK_TEST_DATA_DIR "/../report/golden/filled.html";
constexpr UINT kRussianConsole = 866;

std::filesystem::path ScratchFile(const std::string& name) {
  return std::filesystem::temp_directory_path() /
         ("oberbeck-" + std::to_string(std::random_device{}()) + "-" + name);
}

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::wstring Utf16(const std::string& utf8) {
  std::wstring wide(utf8.size(), L'\0');
  const int length =
      MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()),
                          wide.data(), static_cast<int>(wide.size()));
  wide.resize(static_cast<std::size_t>(std::max(length, 0)));
  return wide;
}

// The characters a console shows for `text`: no byte-order mark, each line without its end and its
// trailing blanks.
std::wstring Shown(std::string text) {
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
  std::wstring shown;
  std::wstring line;
  for (wchar_t c : Utf16(text)) {
    if (c == L'\r') continue;
    if (c != L'\n') {
      line += c;
      continue;
    }
    line.erase(line.find_last_not_of(L' ') + 1);
    shown += line + L'\n';
    line.clear();
  }
  return shown + line;
}

// The text the Windows C run-time writes to a file or a pipe in text mode: "\n" as "\r\n".
std::string TextMode(const std::string& text) {
  std::string bytes;
  for (char c : text) {
    if (c == '\n') bytes += '\r';
    bytes += c;
  }
  return bytes;
}

// Where a stream of the program leads.
enum class Sink { Console, File, Pipe };

// A stream of that kind, opened in text mode as the standard streams are, and what reached it.
class Output {
 public:
  explicit Output(Sink sink) : sink_(sink) {
    switch (sink) {
      case Sink::Console: {
        // A screen buffer of its own, wide enough for the longest line, in a Russian code page.
        screen_ = CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE,
                                            FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                            CONSOLE_TEXTMODE_BUFFER, nullptr);
        if (screen_ == INVALID_HANDLE_VALUE) return;
        SetConsoleScreenBufferSize(screen_, COORD{400, 200});
        codePage_ = GetConsoleOutputCP();
        SetConsoleOutputCP(kRussianConsole);
        Open(_open_osfhandle(reinterpret_cast<intptr_t>(screen_), _O_WRONLY | _O_TEXT));
        break;
      }
      case Sink::File:
        path_ = ScratchFile("out.txt");
        stream_ = std::fopen(path_.string().c_str(), "w");
        break;
      case Sink::Pipe: {
        HANDLE write = nullptr;
        if (!CreatePipe(&read_, &write, nullptr, 1 << 20)) return;
        Open(_open_osfhandle(reinterpret_cast<intptr_t>(write), _O_WRONLY | _O_TEXT));
        break;
      }
    }
  }
  ~Output() {
    if (stream_ != nullptr) std::fclose(stream_);
    if (read_ != nullptr) CloseHandle(read_);
    if (codePage_ != 0) SetConsoleOutputCP(codePage_);
    if (!path_.empty()) std::filesystem::remove(path_);
  }
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  std::FILE* stream() const { return stream_; }

  // A file's or a pipe's bytes; the stream is closed.
  std::string Bytes() {
    std::fclose(stream_);
    stream_ = nullptr;
    if (sink_ == Sink::File) return ReadBytes(path_);
    std::string bytes;
    char part[4096];
    DWORD got = 0;
    while (ReadFile(read_, part, sizeof part, &got, nullptr) && got > 0) bytes.append(part, got);
    return bytes;
  }

  // The console's lines up to its cursor, each without its trailing blanks.
  std::wstring Screen() const {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!GetConsoleScreenBufferInfo(screen_, &info)) return L"(no screen buffer)";
    std::wstring shown;
    const SHORT width = info.dwSize.X;
    for (SHORT row = 0; row <= info.dwCursorPosition.Y; ++row) {
      std::wstring line(static_cast<std::size_t>(width), L' ');
      DWORD read = 0;
      ReadConsoleOutputCharacterW(screen_, line.data(), static_cast<DWORD>(width), COORD{0, row},
                                  &read);
      line.erase(line.find_last_not_of(L' ') + 1);
      if (row < info.dwCursorPosition.Y)
        shown += line + L'\n';
      else
        shown += line;
    }
    return shown;
  }

 private:
  void Open(int descriptor) {
    if (descriptor >= 0) stream_ = _fdopen(descriptor, "w");
  }

  Sink sink_;
  std::FILE* stream_ = nullptr;
  HANDLE screen_ = INVALID_HANDLE_VALUE;
  UINT codePage_ = 0;
  HANDLE read_ = nullptr;
  std::filesystem::path path_;
};

// What the command line prints: its arguments, the stream it prints to, what it prints there.
struct Printed {
  const char* name;
  std::vector<std::string> arguments;
  bool onStandardError;
  std::string text;
  bool keepsBytes;  // written in binary mode: a file gets the text's own bytes
  int exitCode;
};

std::vector<Printed> Cases() {
  const std::string missing = "Нет такого отчёта.html";
  std::string reason;
  try {
    ReadReportFile(missing);
  } catch (const std::exception& error) {
    reason = error.what();
  }
  return {
      {"usage", {"--help"}, false, UsageText(), false, 0},
      {"error_line",
       {"--results", missing, "--csv", "-"},
       true,
       "oberbeck: " + reason + "\n",
       false,
       kExitUsage},
      {"csv",
       {"--results", kGolden, "--csv", "-"},
       false,
       results::ResultsCsv(results::ProcessResults(ReadReportFile(kGolden))),
       true,
       0},
  };
}

class ConsoleText : public testing::TestWithParam<std::tuple<Sink, int>> {};

TEST_P(ConsoleText, ReachesItsReader) {
  const auto [sink, index] = GetParam();
  const Printed printed = Cases()[static_cast<std::size_t>(index)];
  ASSERT_NE(printed.text.find("\xD0"), std::string::npos) << "a text with Cyrillic letters";
  Output output(sink);
  if (sink == Sink::Console && output.stream() == nullptr) {
    if (std::getenv("OBERBECK_TEST_CONSOLE") != nullptr) FAIL() << "no console to write to";
    GTEST_SKIP() << "no console here (run in a terminal or in wineconsole)";
  }
  ASSERT_NE(output.stream(), nullptr);
  EXPECT_EQ(IsConsole(output.stream()), sink == Sink::Console);

  Output other(Sink::File);
  ASSERT_NE(other.stream(), nullptr);
  std::vector<const char*> argv{"oberbeck"};
  for (const std::string& argument : printed.arguments) argv.push_back(argument.c_str());
  const CommandLine commandLine = ParseCommandLine(static_cast<int>(argv.size()), argv.data());
  const int code = printed.onStandardError
                       ? RunWithoutWindow(commandLine, other.stream(), output.stream())
                       : RunWithoutWindow(commandLine, output.stream(), other.stream());
  EXPECT_EQ(code, printed.exitCode);
  EXPECT_EQ(other.Bytes(), "");

  if (sink == Sink::Console) {
    EXPECT_EQ(output.Screen(), Shown(printed.text));
  } else {
    EXPECT_EQ(output.Bytes(), printed.keepsBytes ? printed.text : TextMode(printed.text));
  }
}

std::string CaseName(const testing::TestParamInfo<ConsoleText::ParamType>& info) {
  const char* sinks[] = {"console", "file", "pipe"};
  return std::string(sinks[static_cast<int>(std::get<0>(info.param))]) + "_" +
         Cases()[static_cast<std::size_t>(std::get<1>(info.param))].name;
}

INSTANTIATE_TEST_SUITE_P(SinksAndTexts, ConsoleText,
                         testing::Combine(testing::Values(Sink::Console, Sink::File, Sink::Pipe),
                                          testing::Range(0, 3)),
                         CaseName);

}  // namespace
}  // namespace oberbeck
