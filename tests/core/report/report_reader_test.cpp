// Reading a saved report back: every grid the program can save reads back as the same texts, the
// golden pages read, and everything else is refused with its own message naming the file.
#include "report/report_reader.h"

#include <gtest/gtest.h>

#if !defined(_WIN32)
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "report/codepage.h"
#include "report/html_text.h"
#include "report/utf8.h"
#include "report_texts.h"

namespace oberbeck {
namespace {

// Checks that ParseReportBytes is the exact inverse of ReportBytes on the pages that ReportBytes
// writes, and that it refuses the rest with EReportFormat. The round-trip tests save texts, parse
// the bytes and compare, first with chosen texts and then with random ones. The refusal tests
// damage a filled page in one way at a time and compare the message. Further tests bound the size
// and the time, try every cut and many changed bytes, and check the two lower steps,
// FromWindows1251 and ReadHtmlText, by themselves.
std::string Describe(const ReportTexts& t) {
  std::ostringstream out;
  for (std::size_t i = 0; i < 10; ++i) {
    out << "row " << i + 1 << ": [" << t.Param[i] << "]";
    for (const std::string& c : t.Cell[i]) out << " [" << c << "]";
    out << "\n";
  }
  out << "h [" << t.Hfield << "] m [" << t.Mfield << "] r [" << t.Rfield << "]\n";
  return out.str();
}

// The texts must be well-formed UTF-8 without NUL: anything else is saved as U+FFFD and would not
// compare equal. A failed ASSERT leaves only this helper, so the calling test goes on with its
// next text.
void ExpectRoundTrip(const ReportTexts& texts) {
  const std::string bytes = ReportBytes(texts);
  ReportTexts back;
  ASSERT_NO_THROW(back = ParseReportBytes(bytes, "x.html")) << Describe(texts);
  EXPECT_TRUE(back == texts) << "saved:\n" << Describe(texts) << "read:\n" << Describe(back);
}

// Every text field set to `text`.
ReportTexts AllTexts(const std::string& text) {
  ReportTexts t;
  for (auto& p : t.Param) p = text;
  for (auto& row : t.Cell) {
    for (auto& c : row) c = text;
  }
  t.Hfield = t.Mfield = t.Rfield = text;
  return t;
}

struct TextCase {
  const char* name;
  std::string text;
};

class RoundTrip : public testing::TestWithParam<TextCase> {};

TEST_P(RoundTrip, EveryFieldHoldingTheText) {
  ExpectRoundTrip(AllTexts(GetParam().text));
}

TEST_P(RoundTrip, OneFieldAtATime) {
  // The text in one field at a time, the others with ordinary values: the text is found at its
  // place and nowhere else.
  for (int k = 0; k < 63; ++k) {
    // A fresh copy for each k keeps the text of the previous round out of this one. The 63 values
    // of k cover 10 parameters, 50 cells and the three single fields.
    ReportTexts t = test::FilledTexts();
    if (k < 10) {
      t.Param[static_cast<std::size_t>(k)] = GetParam().text;
    } else if (k < 60) {
      // For example, k = 37 gives 27, so the row is 27 / 5 = 5 and the column 27 % 5 = 2, both
      // counted from 0.
      t.Cell[static_cast<std::size_t>((k - 10) / 5)][static_cast<std::size_t>((k - 10) % 5)] =
          GetParam().text;
    } else if (k == 60) {
      t.Hfield = GetParam().text;
    } else if (k == 61) {
      t.Mfield = GetParam().text;
    } else {
      t.Rfield = GetParam().text;
    }
    ExpectRoundTrip(t);
  }
}

// The texts imitate what the reader looks for: markup, references, line ends and pieces of the
// page itself. Each must come back as plain text. One "Long" text takes 4000 + 1 + 9 + 400 * 5 =
// 6010 bytes on the page, since "ж" is one byte, the emoji a nine-character reference and each "&"
// becomes "&amp;".
INSTANTIATE_TEST_SUITE_P(
    Texts, RoundTrip,
    testing::Values(TextCase{"Empty", ""}, TextCase{"Reading", "6,57"},
                    TextCase{"Blanks", "  0,1  "}, TextCase{"Markup", "<td>a & b \"c\" > d</td>"},
                    TextCase{"LooksLikeEntity", "&amp; &#13; &lt;&gt;&quot; &nbsp; &#128512; &#"},
                    TextCase{"AmpersandAlone", "&"}, TextCase{"Semicolon", ";;&;"},
                    TextCase{"Cyrillic", "Ёлка ёж №5 — «кавычки» €"}, TextCase{"Emoji", "😀🙂"},
                    TextCase{"Chinese", "中文字"}, TextCase{"LatinAccents", "éÜß"},
                    TextCase{"U0098", "\xc2\x98"}, TextCase{"Replacement", "\xef\xbf\xbd"},
                    TextCase{"Tab", "a\tb\t"}, TextCase{"LineBreaks", "a\r\nb\nc\r"},
                    TextCase{"Controls", "\x01\x1f\x7f"},
                    TextCase{"HighestCodePoint", "\xf4\x8f\xbf\xbf"},
                    TextCase{"MarkerLike", "{{60}} }} {{"},
                    TextCase{"TemplateLike", " м\r\n  <td>h = 0,40 м"},
                    // 63 fields of it make a page of about 380 kB, within kMaxReportFileSize.
                    TextCase{"Long", std::string(4000, 'x') + "ж😀" + std::string(400, '&')}),
    [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

TEST(ReportReader, FilledAndEmptyGridsRoundTrip) {
  ExpectRoundTrip(test::FilledTexts());
  ExpectRoundTrip(test::EmptyTexts());
}

TEST(ReportReader, DifferentTextsInEveryField) {
  ReportTexts t;
  int k = 0;
  // The counter makes every text different, so two fields that were swapped or read from the wrong
  // line would not compare equal.
  auto next = [&k] { return "т" + std::to_string(k++) + "<&>"; };
  for (auto& p : t.Param) p = next();
  for (auto& row : t.Cell) {
    for (auto& c : row) c = next();
  }
  t.Hfield = next();
  t.Mfield = next();
  t.Rfield = next();
  ExpectRoundTrip(t);
}

// Random texts of code points drawn from every class HtmlText treats apart.
TEST(ReportReader, RandomTextsRoundTrip) {
  // The fixed seed repeats the same sequence on every run, so a failure can be reproduced.
  std::mt19937 random(12345);
  // NUL and surrogates are left out because they read back as U+FFFD. Having '&', '#', '0' and ';'
  // in the pool lets lookalikes of references such as "&#0;" turn up by chance.
  const char32_t pool[] = {'a',   '0',    ',',    ' ',  '\t',   '&',    '<',     '>',     '"',
                           '#',   ';',    '\r',   '\n', 1,      0x7F,   0xA0,    0xE9,    0x401,
                           0x44F, 0x2116, 0x20AC, 0x98, 0x4E2D, 0xFFFD, 0x1F600, 0x10FFFF};
  // Both bounds are inclusive, hence the - 1.
  std::uniform_int_distribution<std::size_t> pick(0, std::size(pool) - 1);
  // Length 0 is included, so empty fields are mixed with filled ones.
  std::uniform_int_distribution<int> length(0, 12);
  for (int round = 0; round < 200; ++round) {
    ReportTexts t;
    auto text = [&] {
      std::string s;
      for (int n = length(random); n > 0; --n) s += EncodeUtf8(pool[pick(random)]);
      return s;
    };
    for (auto& p : t.Param) p = text();
    for (auto& row : t.Cell) {
      for (auto& c : row) c = text();
    }
    t.Hfield = text();
    t.Mfield = text();
    t.Rfield = text();
    ExpectRoundTrip(t);
  }
}

// Texts that are not well-formed UTF-8 or hold NUL are saved with U+FFFD in their place; they read
// back as what the page holds, which saves as the same page.
TEST(ReportReader, IllFormedTextsReadBackAsTheirReplacement) {
  ReportTexts t;
  t.Param[0] = std::string("a\0b", 3);
  t.Cell[0][0] = "\xff\xc0";
  const std::string bytes = ReportBytes(t);
  const ReportTexts back = ParseReportBytes(bytes, "x.html");
  // The literal is split because the "b" would otherwise be read as one more hex digit of the
  // escape before it.
  EXPECT_EQ(back.Param[0],
            "a\xef\xbf\xbd"
            "b");
  // Each of the two bad bytes has its own replacement character.
  EXPECT_EQ(back.Cell[0][0], "\xef\xbf\xbd\xef\xbf\xbd");
  // The replacement happens once: what was read back is well-formed, so saving it again changes
  // nothing.
  EXPECT_EQ(ReportBytes(back), bytes);
}

// Binary mode keeps the CR LF pairs, which the reader insists on. A golden file that cannot be
// opened gives an empty string, which the reader refuses, so the test still fails.
std::string ReadGolden(const std::string& name) {
  std::ifstream in(std::string(OBERBECK_TEST_DATA_DIR) + "/golden/" + name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(ReportReader, GoldenPagesRead) {
  EXPECT_TRUE(ParseReportBytes(ReadGolden("empty.html"), "empty.html") == test::EmptyTexts());
  EXPECT_TRUE(ParseReportBytes(ReadGolden("filled.html"), "filled.html") == test::FilledTexts());
}

// ---- Malformed pages ----

// The message of the EReportFormat that parsing `bytes` throws, or "" when it does not.
std::string Refusal(std::string_view bytes, const std::string& name = "отчёт.html") {
  // Only EReportFormat counts as a refusal; an exception of another type leaves this function and
  // fails the test.
  try {
    ParseReportBytes(bytes, name);
  } catch (const EReportFormat& e) {
    return e.what();
  }
  return "";
}

// This holds the default file name of Refusal, so messages can be compared with it only when
// Refusal is called without a name.
const std::string kNotReport = "Файл «отчёт.html» не является отчётом программы: ";

std::string Filled() {
  return ReportBytes(test::FilledTexts());
}

// The byte offset where line `n` (1-based) starts.
std::size_t LineStart(const std::string& bytes, int n) {
  std::size_t at = 0;
  // Each step goes to the next CR LF and past its two bytes. The page needs at least n - 1 line
  // ends: beyond that find gives npos, and npos + 2 wraps round to 1.
  for (int k = 1; k < n; ++k) at = bytes.find("\r\n", at) + 2;
  return at;
}

// An empty message means that the exact text is not fixed here; the test then checks only its
// beginning and one phrase.
struct MalformedCase {
  const char* name;
  std::string bytes;
  std::string message;
};

// Each page but the foreign ones is a copy of the filled page with one kind of damage, so the
// message shows which check caught it. Where several checks could object, the expected message
// also fixes their order.
std::vector<MalformedCase> MalformedCases() {
  const std::string page = Filled();
  std::vector<MalformedCase> cases;
  cases.push_back({"Empty", "", kNotReport + "файл пуст."});
  cases.push_back({"OtherHtml",
                   "<!DOCTYPE html>\r\n<html><head><title>Другая страница</title></head>\r\n"
                   "<body><p>Привет</p></body></html>\r\n",
                   kNotReport + "это не страница результатов измерений."});
  cases.push_back({"OtherHtmlWithoutLineEnd", "<html><body>hello</body></html>",
                   kNotReport + "это не страница результатов измерений."});
  cases.push_back({"OtherHtmlWithLf", "<html>\n<body>hello</body>\n</html>\n",
                   kNotReport + "это не страница результатов измерений."});
  // Unlike the foreign page above without a line end, this one begins as a report does, so it is
  // called cut off and not some other page.
  cases.push_back({"TruncatedInLine1", page.substr(0, 8),
                   kNotReport + "последняя строка (1) не оканчивается переводом строки CR LF: "
                                "файл обрезан."});
  {
    std::string s;
    // The number of lines is the right one, 106, so the count alone cannot refuse this page.
    for (int k = 0; k < 106; ++k) s += "<p>line</p>\r\n";
    cases.push_back(
        {"OtherHtml106Lines", s, kNotReport + "это не страница результатов измерений."});
  }
  cases.push_back({"TruncatedInLine", page.substr(0, LineStart(page, 50) + 5),
                   kNotReport + "последняя строка (50) не оканчивается переводом строки CR LF: "
                                "файл обрезан."});
  cases.push_back({"TruncatedBetweenCrAndLf", page.substr(0, LineStart(page, 50) - 1),
                   kNotReport + "строка 49 оканчивается одним CR вместо CR LF."});
  // The cut falls exactly between two lines: 100 whole lines remain and only their number is
  // wrong.
  cases.push_back({"TruncatedAtLine", page.substr(0, LineStart(page, 101)),
                   kNotReport + "в нём 100 строк, а в отчёте программы их 106 (файл обрезан?)."});
  cases.push_back({"OneLineMore", page + "<p>\r\n",
                   kNotReport + "в нём 107 строк, а в отчёте программы их 106."});
  {
    std::string lf;
    for (const char c : page) {
      if (c != '\r') lf += c;
    }
    cases.push_back({"LfOnly", lf,
                     kNotReport + "строка 1 оканчивается одним LF вместо CR LF (файл пересохранён "
                                  "другой программой?)."});
  }
  {
    std::string cr;
    for (const char c : page) {
      if (c != '\n') cr += c;
    }
    cases.push_back({"CrOnly", cr, kNotReport + "строка 1 оканчивается одним CR вместо CR LF."});
  }
  {
    std::string s = page;
    s.insert(LineStart(s, 40) + 5, "\n");
    cases.push_back({"StrayLf", s,
                     kNotReport + "строка 40 оканчивается одним LF вместо CR LF (файл пересохранён "
                                  "другой программой?)."});
  }
  {
    std::string junk;
    // The standard fixes the output of mt19937 for a given seed, so the junk is the same on every
    // platform.
    std::mt19937 random(7);
    for (int k = 0; k < 4096; ++k) junk += static_cast<char>(random() & 0xFF);
    cases.push_back({"BinaryJunk", junk, ""});  // its message: checked below, a control byte
  }
  cases.push_back({"Nul", page.substr(0, 10) + std::string(1, '\0') + page.substr(10),
                   kNotReport +
                       "в строке 1 управляющий байт 0x00, которого в тексте отчёта не бывает "
                       "(двоичные данные?)."});
  {
    std::string s = page;
    // "  <td><center>" is 2 + 4 + 8 = 14 bytes long, so the byte replaced is the first one of the
    // cell's text.
    s[LineStart(s, 12) + 14] = '\x98';
    cases.push_back({"Byte98", s,
                     kNotReport + "в строке 12 байт 0x98, которого нет в кодировке Windows-1251."});
  }
  {
    // The page in UTF-8 instead of Windows-1251: «И» is D0 98.
    std::string utf8;
    for (const std::string& line : ReportLines(test::FilledTexts())) utf8 += line + "\r\n";
    cases.push_back({"Utf8Page", utf8,
                     kNotReport +
                         "в строке 3 байт 0x98, которого нет в кодировке Windows-1251; похоже, "
                         "файл записан в кодировке UTF-8."});
  }
  // The limit is 1048576 bytes and this is one more. A run of "x" is no report either, so the
  // message shows that the size is checked before the content.
  cases.push_back({"TooLarge", std::string(kMaxReportFileSize + 1, 'x'),
                   kNotReport + "он слишком велик (1048577 байт, а отчёт программы занимает "
                                "несколько килобайт)."});
  {
    std::string s = page;
    s[LineStart(s, 11) + 3] = '[';
    cases.push_back({"FixedLineChanged", s, kNotReport + "строка 11 не совпадает с образцом."});
  }
  {
    // Line 12 holds cell (1, 1): a raw '<' in a text.
    std::string s = page;
    s.insert(LineStart(s, 12) + std::string("  <td><center>").size(), "<");
    cases.push_back({"RawLessThan", s,
                     kNotReport + "строка 12 не совпадает с образцом (знак «<» без ссылки)."});
  }
  {
    std::string s = page;
    // The message quotes the text from the "&" on, here all of it, because "&nbsp;6,30" is short.
    s.insert(LineStart(s, 12) + std::string("  <td><center>").size(), "&nbsp;");
    cases.push_back({"UnknownEntity", s,
                     kNotReport + "строка 12 не совпадает с образцом («&nbsp;6,30» — не ссылка, "
                                  "которую пишет программа)."});
  }
  {
    std::string s = page;
    // The quotation is cut after 16 characters: the 13 of the reference, then "6,3" and an
    // ellipsis.
    s.insert(LineStart(s, 12) + std::string("  <td><center>").size(), "&#1234567890;");
    cases.push_back({"HugeReference", s,
                     kNotReport + "строка 12 не совпадает с образцом («&#1234567890;6,3…» — не "
                                  "ссылка на символ)."});
  }
  {
    // "&#65;" stands for "A", which the program writes as it is.
    std::string s = page;
    s.insert(LineStart(s, 12) + std::string("  <td><center>").size(), "&#65;");
    cases.push_back({"NeedlessReference", s,
                     kNotReport + "строка 12 не совпадает с образцом (текст поля записан не так, "
                                  "как его записывает программа)."});
  }
  {
    // h is written on lines 44 and 68 (the note of rows 4 and 6).
    ReportTexts other = test::FilledTexts();
    // This must differ from the h of FilledTexts, or the page put together below would equal the
    // original and be accepted.
    other.Hfield = "0,30";
    const std::string changed = ReportBytes(other);
    std::string s =
        page.substr(0, LineStart(page, 68)) +
        changed.substr(LineStart(changed, 68), LineStart(changed, 69) - LineStart(changed, 68)) +
        page.substr(LineStart(page, 69));
    cases.push_back({"HDisagrees", s, kNotReport + "путь h в строке 68 не тот, что в строке 44."});
  }
  return cases;
}

TEST(ReportReader, MalformedPagesAreRefusedWithTheirMessage) {
  for (const MalformedCase& c : MalformedCases()) {
    SCOPED_TRACE(c.name);
    const std::string message = Refusal(c.bytes);
    if (c.message.empty()) {
      // rfind with position 0 can match only at the start, so this asks whether the message begins
      // with the prefix.
      EXPECT_EQ(message.rfind(kNotReport, 0), 0u) << message;
      EXPECT_NE(message.find("двоичные данные"), std::string::npos) << message;
    } else {
      EXPECT_EQ(message, c.message);
    }
  }
}

// The limit on the size is the one thing that can refuse a page the program wrote: it takes texts
// of tens of thousands of characters in many fields.
TEST(ReportReader, APageOverTheLimitIsRefusedEvenWhenTheProgramWroteIt) {
  // The 63 fields come to 64 texts on the page, since h is written twice: 64 * 20000 = 1280000
  // bytes, over the limit of 1048576 before any markup.
  const std::string bytes = ReportBytes(AllTexts(std::string(20000, 'x')));
  ASSERT_GT(bytes.size(), kMaxReportFileSize);
  EXPECT_NE(Refusal(bytes).find("он слишком велик"), std::string::npos);
}

// The largest inputs take time in proportion to their size: a page just within the limit whose text
// is all escapes, a single line of 1 MiB, 1 MiB of line ends, a page of references.
TEST(ReportReader, LargestInputsAreReadInLinearTime) {
  ReportTexts big;
  big.Cell[9][4] = std::string(200000, '&');  // 1 MB as "&amp;"
  const std::string page = ReportBytes(big);
  // The page has to stay within the limit, or it would be refused for its size and the time of
  // parsing would not be measured.
  ASSERT_LE(page.size(), kMaxReportFileSize);
  // With the CR LF added below, the line is exactly as long as the limit allows, so the size check
  // lets it through.
  std::string oneLine(kMaxReportFileSize - 2, 'x');
  oneLine += "\r\n";
  // Grows by two bytes up to the even limit and so ends exactly on it, with 524288 empty lines.
  std::string lineEnds;
  while (lineEnds.size() < kMaxReportFileSize) lineEnds += "\r\n";
  ReportTexts controls;
  // Each control byte takes the four characters "&#1;", and h is on two lines: 125000 * 4 * 2 =
  // 1000000 bytes.
  controls.Hfield = std::string(125000, '\x01');  // twice 0.5 MB as "&#1;"
  // A steady clock is not moved by changes of the system time. The inputs are built before it
  // starts, except for the page of control characters, which is written within the measured time.
  const auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(ParseReportBytes(page, "x") == big);
  EXPECT_NE(Refusal(oneLine), "");
  EXPECT_NE(Refusal(lineEnds), "");
  EXPECT_TRUE(ParseReportBytes(ReportBytes(controls), "x") == controls);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // About 0.1 s unoptimised with sanitizers; a quadratic step would take minutes.
  EXPECT_LT(seconds, 10.0);
}

TEST(ReportReader, EveryCutOfThePageIsRefused) {
  const std::string page = Filled();
  // Starts with the empty page and stops one byte short of the whole, where the last line has its
  // CR but not its LF. The view avoids copying the page for every length.
  for (std::size_t size = 0; size < page.size(); ++size) {
    EXPECT_NE(Refusal(std::string_view(page).substr(0, size)), "") << size;
  }
}

TEST(ReportReader, EveryChangedByteIsRefusedOrReadsAsAPageOfItsOwn) {
  // Changing any one byte either is refused or gives texts that write exactly the changed page
  // (a changed character of a text).
  const std::string page = Filled();
  const char replacements[] = {'x', '\0', '\n', '&', '<', '\x98', '\xC0'};
  for (std::size_t at = 0; at < page.size(); ++at) {
    for (const char r : replacements) {
      // Writing the same byte again would only test the unchanged page.
      if (page[at] == r) continue;
      std::string s = page;
      s[at] = r;
      try {
        const ReportTexts t = ParseReportBytes(s, "x");
        ASSERT_EQ(ReportBytes(t), s) << at;
      } catch (const EReportFormat&) {
      }
    }
  }
}

TEST(ReportReader, TheFileNameIsInEveryMessage) {
  for (const MalformedCase& c : MalformedCases()) {
    const std::string message = Refusal(c.bytes, "C:/папка/мой файл.html");
    // A page that was wrongly accepted gives an empty message and fails here too.
    EXPECT_NE(message.find("«C:/папка/мой файл.html»"), std::string::npos) << c.name;
  }
}

// ---- The code page and the escapes ----

TEST(ReportReaderCodePage, EveryByteButOneIsACharacterAndConvertsBack) {
  // Byte 0 is left out of the loop, so the test's name speaks for the bytes 1 to 255.
  for (int b = 1; b < 256; ++b) {
    const std::string byte(1, static_cast<char>(b));
    // 99 cannot be an offset in a text of one byte, so finding 0 below proves that the function
    // wrote it.
    std::size_t bad = 99;
    const std::optional<std::string> utf8 = FromWindows1251(byte, &bad);
    if (b == 0x98) {
      EXPECT_FALSE(utf8.has_value());
      EXPECT_EQ(bad, 0u);
      continue;
    }
    ASSERT_TRUE(utf8.has_value()) << b;
    EXPECT_EQ(ToWindows1251(*utf8), byte) << b;
  }
}

TEST(ReportReaderCodePage, BadByteOffset) {
  std::size_t bad = 0;
  EXPECT_FALSE(FromWindows1251("abc\xe0\x98", &bad).has_value());
  // "abc" takes offsets 0 to 2 and E0 at 3 is a letter, so the first byte without a character is
  // at 4.
  EXPECT_EQ(bad, 4u);
  // Empty input is a valid empty text, not a failure, and the offset argument may be left out.
  EXPECT_EQ(FromWindows1251(""), std::string());
}

TEST(ReadHtmlTextTest, UndoesEveryEscapeOfHtmlText) {
  for (const char* s : {"", "a&b<c>d\"e", "&amp;&#13;", "\r\n\x01\x7f", "😀中é", "€№Ё\t"}) {
    std::string text;
    std::string fault;
    // fault is printed with the input when the reader refuses a text that HtmlText wrote.
    ASSERT_TRUE(ReadHtmlText(HtmlText(s), text, fault)) << s << fault;
    EXPECT_EQ(text, s);
  }
}

TEST(ReadHtmlTextTest, RefusesWhatHtmlTextNeverWrites) {
  // The numeric cases sit on the edges: 55296 is 0xD800, the first surrogate, and 1114112 is
  // 0x110000, one past the last code point. Hexadecimal references are refused although HTML
  // allows them, because HtmlText writes decimal ones.
  for (const char* s : {"<", ">", "\"", "&", "&amp", "&#;", "&#x41;", "&#0;", "&#55296;",
                        "&#1114112;", "&#12345678;", "&nbsp;", "&#13"}) {
    std::string text;
    std::string fault;
    EXPECT_FALSE(ReadHtmlText(s, text, fault)) << s;
    // A refusal must explain itself, since the page's message quotes the reason.
    EXPECT_FALSE(fault.empty()) << s;
  }
}

}  // namespace
}  // namespace oberbeck
