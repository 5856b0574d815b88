// Reading a saved report: the page is checked byte by byte against the page that its own texts
// would make, so only what ReportBytes writes is accepted.
//
// The steps, each with its own message:
//  1. size: an empty page, or one larger than kMaxReportFileSize;
//  2. bytes: a control byte other than tab, CR and LF (binary data); a first line that is not the
//     page's (another page or text: said plainly, without guessing at a fault); a byte that is no
//     character of Windows-1251 (0x98; a hint is added when the file reads as UTF-8);
//  3. line ends: every line ends in CR LF, no lone CR or LF, nothing after the last line end;
//  4. the number of lines, 106;
//  5. each line has the fixed markup of its place around its text, and the text is HTML text
//     (only the escapes HtmlText writes); h, written twice, must agree;
//  6. the texts found are written as a page again (ReportLines) and compared line by line with
//     what was read: the first line that differs is named. This catches everything the steps
//     before let through: a reference to a character the code page holds, leading zeros, ...
// Every step is linear in the size of the page; nothing is returned unless all of them pass.

#include "report/report_reader.h"

#include <new>
#include <string>
#include <vector>

#include "files/read_file.h"
#include "report/codepage.h"
#include "report/html_text.h"
#include "report/utf8.h"

namespace oberbeck {

namespace {

constexpr std::size_t kPageLines = 106;

// A line of the page: the fixed markup before and after its text, and which text it holds (-1: a
// line without a text, `before` is then the whole line).
struct LineShape {
  std::string before;
  std::string after;
  int text = -1;
};

// The page's layout, found from the writer itself: the page with empty texts and the page with a
// marker "{{k}}" (which HtmlText leaves as it is) in text k.
std::vector<LineShape> MakeLayout() {
  ReportTexts empty;
  ReportTexts marked;
  for (int k = 0; k < kReportTextCount; ++k)
    ReportTextAt(marked, k) = "{{" + std::to_string(k) + "}}";
  const std::vector<std::string> plain = ReportLines(empty);
  const std::vector<std::string> with = ReportLines(marked);
  if (plain.size() != kPageLines || with.size() != kPageLines) {
    throw Exception("the report's layout has changed: not 106 lines");
  }
  std::vector<LineShape> shapes(kPageLines);
  for (std::size_t n = 0; n < kPageLines; ++n) {
    if (plain[n] == with[n]) {
      shapes[n].before = plain[n];
      continue;
    }
    const std::size_t open = with[n].find("{{");
    const std::size_t close = with[n].find("}}", open);
    if (open == std::string::npos || close == std::string::npos ||
        with[n].find("{{", close) != std::string::npos) {
      throw Exception("the report's layout has changed: a line with more than one text");
    }
    shapes[n].text = std::stoi(with[n].substr(open + 2, close - open - 2));
    shapes[n].before = plain[n].substr(0, open);
    shapes[n].after = plain[n].substr(open);
  }
  return shapes;
}

const std::vector<LineShape>& Layout() {
  static const std::vector<LineShape> layout = MakeLayout();
  return layout;
}

// "1 строка", "2 строки", "5 строк", "21 строка" ...
std::string LinesCount(std::size_t n) {
  const std::size_t last2 = n % 100;
  const std::size_t last = n % 10;
  const char* word = "строк";
  if (last2 < 11 || last2 > 14) {
    if (last == 1) {
      word = "строка";
    } else if (last >= 2 && last <= 4) {
      word = "строки";
    }
  }
  return std::to_string(n) + " " + word;
}

std::string Hex(unsigned char byte) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  return std::string("0x") + kDigits[byte >> 4] + kDigits[byte & 15];
}

// The 1-based number of the line that holds byte `offset` (lines end at LF).
std::size_t LineOf(std::string_view bytes, std::size_t offset) {
  std::size_t line = 1;
  for (std::size_t i = 0; i < offset && i < bytes.size(); ++i) {
    if (bytes[i] == '\n') ++line;
  }
  return line;
}

[[noreturn]] void NotReport(const std::string& fileName, const std::string& what) {
  throw EReportFormat("Файл «" + fileName + "» не является отчётом программы: " + what + ".");
}

[[noreturn]] void LineDiffers(const std::string& fileName, std::size_t line,
                              const std::string& why = "") {
  NotReport(fileName, "строка " + std::to_string(line) + " не совпадает с образцом" +
                          (why.empty() ? "" : " (" + why + ")"));
}

bool WellFormedUtf8(std::string_view s) {
  std::size_t pos = 0;
  while (pos < s.size()) {
    const std::size_t at = pos;
    if (DecodeUtf8(s, pos) == kReplacementCharacter &&
        s.substr(at, 3) != std::string_view("\xEF\xBF\xBD")) {
      return false;
    }
  }
  return true;
}

void CheckBytes(std::string_view bytes, const std::string& fileName) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if ((b < 0x20 && b != '\t' && b != '\r' && b != '\n') || b == 0x7F) {
      NotReport(fileName, "в строке " + std::to_string(LineOf(bytes, i)) + " управляющий байт " +
                              Hex(b) + ", которого в тексте отчёта не бывает (двоичные данные?)");
    }
  }
}

bool StartsWith(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && s.substr(0, prefix.size()) == prefix;
}
bool EndsWith(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

// Another page or text altogether, told plainly rather than by the first of its differences: its
// first line is not the page's first line, nor the start of it (a file cut short there).
void CheckFirstLine(std::string_view bytes, const std::string& fileName) {
  const std::string& expected = Layout().front().before;
  const std::size_t end = bytes.find_first_of("\r\n");
  const std::string_view first = bytes.substr(0, end);
  const bool fits = end == std::string_view::npos ? StartsWith(expected, first) : first == expected;
  if (!fits) NotReport(fileName, "это не страница результатов измерений");
}

// The page's lines as UTF-8, without their CR LF.
std::vector<std::string> SplitLines(std::string_view bytes, const std::string& fileName) {
  std::size_t badByte = 0;
  const std::optional<std::string> utf8 = FromWindows1251(bytes, &badByte);
  if (!utf8) {
    std::string what = "в строке " + std::to_string(LineOf(bytes, badByte)) + " байт " +
                       Hex(static_cast<unsigned char>(bytes[badByte])) +
                       ", которого нет в кодировке Windows-1251";
    if (WellFormedUtf8(bytes)) what += "; похоже, файл записан в кодировке UTF-8";
    NotReport(fileName, what);
  }
  std::vector<std::string> lines;
  std::string_view rest(*utf8);
  while (!rest.empty()) {
    // (find_first_of with a set would call memchr once per byte.)
    std::size_t end = 0;
    while (end < rest.size() && rest[end] != '\r' && rest[end] != '\n') ++end;
    const std::size_t number = lines.size() + 1;
    if (end == rest.size()) {
      NotReport(fileName, "последняя строка (" + std::to_string(number) +
                              ") не оканчивается переводом строки CR LF: файл обрезан");
    }
    if (rest[end] == '\n') {
      NotReport(fileName, "строка " + std::to_string(number) +
                              " оканчивается одним LF вместо CR LF (файл пересохранён "
                              "другой программой?)");
    }
    if (end + 1 >= rest.size() || rest[end + 1] != '\n') {
      NotReport(fileName,
                "строка " + std::to_string(number) + " оканчивается одним CR вместо CR LF");
    }
    lines.emplace_back(rest.substr(0, end));
    rest.remove_prefix(end + 2);
  }
  return lines;
}

std::string TooLargeMessage(const std::string& fileName, unsigned long long size) {
  return "Файл «" + fileName + "» не является отчётом программы: он слишком велик (" +
         std::to_string(size) + " байт, а отчёт программы занимает несколько килобайт).";
}

ReportTexts Parse(std::string_view bytes, const std::string& fileName) {
  // 1. Size.
  if (bytes.empty()) NotReport(fileName, "файл пуст");
  if (bytes.size() > kMaxReportFileSize)
    throw EReportFormat(TooLargeMessage(fileName, bytes.size()));
  // 2. Bytes.
  CheckBytes(bytes, fileName);
  CheckFirstLine(bytes, fileName);
  // 3. Line ends, in the conversion to UTF-8 (CR and LF are the same bytes in both).
  const std::vector<std::string> lines = SplitLines(bytes, fileName);
  // 4. Number of lines.
  if (lines.size() != kPageLines) {
    NotReport(fileName, "в нём " + LinesCount(lines.size()) + ", а в отчёте программы их " +
                            std::to_string(kPageLines) +
                            (lines.size() < kPageLines ? " (файл обрезан?)" : ""));
  }
  // 5. Markup and texts.
  const std::vector<LineShape>& layout = Layout();
  ReportTexts texts;
  std::array<bool, kReportTextCount> found{};
  std::size_t hLine = 0;
  std::string text;
  std::string fault;
  for (std::size_t n = 0; n < kPageLines; ++n) {
    const LineShape& shape = layout[n];
    const std::string& line = lines[n];
    if (shape.text < 0) {
      if (line != shape.before) LineDiffers(fileName, n + 1);
      continue;
    }
    if (line.size() < shape.before.size() + shape.after.size() || !StartsWith(line, shape.before) ||
        !EndsWith(line, shape.after)) {
      LineDiffers(fileName, n + 1);
    }
    const std::string_view html(line.data() + shape.before.size(),
                                line.size() - shape.before.size() - shape.after.size());
    if (!ReadHtmlText(html, text, fault)) LineDiffers(fileName, n + 1, fault);
    std::string& slot = ReportTextAt(texts, shape.text);
    const auto k = static_cast<std::size_t>(shape.text);
    if (!found[k]) {
      found[k] = true;
      slot = text;
      if (shape.text == kReportTextH) hLine = n + 1;
    } else if (slot != text) {
      NotReport(fileName, "путь h в строке " + std::to_string(n + 1) + " не тот, что в строке " +
                              std::to_string(hLine));
    }
  }
  // 6. The page these texts make must be the page read.
  const std::vector<std::string> again = ReportLines(texts);
  for (std::size_t n = 0; n < kPageLines; ++n) {
    if (again[n] != lines[n]) {
      LineDiffers(fileName, n + 1, "текст поля записан не так, как его записывает программа");
    }
  }
  // The bytes too, in case the two conversions between the code pages ever disagreed.
  if (ReportBytes(texts) != bytes) NotReport(fileName, "его байты не те, что пишет программа");
  return texts;
}

}  // namespace

ReportTexts ReadReportFile(const std::string& path) {
  const FileRead file = ReadFileUpTo(path, kMaxReportFileSize);
  switch (file.fault) {
    case FileRead::Fault::None:
      break;
    case FileRead::Fault::CannotOpen:
      throw EReportFormat("Не удалось открыть файл «" + path + "»: " + file.reason + ".");
    case FileRead::Fault::CannotRead:
      throw EReportFormat("Не удалось прочитать файл «" + path + "»: " + file.reason + ".");
    case FileRead::Fault::Directory:
      throw EReportFormat("Не удалось открыть файл «" + path + "»: это папка, а не файл.");
    case FileRead::Fault::NotRegular:
      NotReport(path, "это не обычный файл, а устройство или канал");
    case FileRead::Fault::TooLarge:
      throw EReportFormat(TooLargeMessage(path, file.size));
  }
  return ParseReportBytes(file.bytes, path);
}

ReportTexts ParseReportBytes(std::string_view bytes, const std::string& fileName) {
  try {
    return Parse(bytes, fileName);
  } catch (const EReportFormat&) {
    throw;
  } catch (const std::bad_alloc&) {
    throw EReportFormat("Файл «" + fileName + "» не удалось прочитать: не хватило памяти.");
  } catch (const std::exception& e) {
    throw EReportFormat("Файл «" + fileName + "» не удалось прочитать: " + e.what() + ".");
  }
}

}  // namespace oberbeck
