// The report writer with arbitrary texts in every control it reads (63 texts: ten parameter
// fields, fifty result cells, h, m and r). Whatever is typed, the page has 106 lines each ending in
// CR LF and no other CR or LF, every byte is a Windows-1251 character (0x98 is none), the bytes are
// the UTF-8 lines converted, and each line's markup is the page's own: a text only adds escaped
// HTML text at its one place, and that text reads back as what was typed.

#include <fuzzer/FuzzedDataProvider.h>
#include <iconv.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "report/report.h"

namespace {

using oberbeck::kReportTextCount;
using oberbeck::ReportTextAt;
using oberbeck::ReportTexts;

// Where each line of the page takes a text: the part before and after it, and which text it is
// (-1: a line without one). Found by writing the page once with empty texts and once with a marker
// "|k|" in text k.
struct LineShape {
  std::string before;
  std::string after;
  int text = -1;
};

std::vector<LineShape> PageShapes() {
  ReportTexts empty;
  ReportTexts marked;
  for (int k = 0; k < kReportTextCount; ++k)
    ReportTextAt(marked, k) = "|" + std::to_string(k) + "|";
  const std::vector<std::string> plain = oberbeck::ReportLines(empty);
  const std::vector<std::string> with = oberbeck::ReportLines(marked);
  FUZZ_CHECK(plain.size() == 106 && with.size() == 106, "the page has 106 lines");
  std::vector<LineShape> shapes(106);
  for (std::size_t n = 0; n < 106; ++n) {
    if (plain[n] == with[n]) {
      shapes[n].before = plain[n];
      continue;
    }
    const std::size_t at = with[n].find('|');
    const std::size_t close = with[n].find('|', at + 1);
    shapes[n].text = std::stoi(with[n].substr(at + 1, close - at - 1));
    shapes[n].before = plain[n].substr(0, at);
    shapes[n].after = plain[n].substr(at);
    FUZZ_CHECK(with[n] == shapes[n].before + with[n].substr(at, close + 1 - at) + shapes[n].after,
               "one text per line");
  }
  return shapes;
}

bool StartsWith(std::string_view s, std::string_view p) {
  return s.substr(0, p.size()) == p;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Whether `s` is well-formed UTF-8 (shortest forms, no surrogates, nothing above U+10FFFF).
bool WellFormedUtf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    std::size_t n = 0;
    char32_t cp = 0;
    if (b < 0x80) {
      ++i;
      continue;
    } else if ((b & 0xE0) == 0xC0) {
      n = 2, cp = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
      n = 3, cp = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
      n = 4, cp = b & 0x07;
    } else {
      return false;
    }
    if (i + n > s.size()) return false;
    for (std::size_t k = 1; k < n; ++k) {
      const auto c = static_cast<unsigned char>(s[i + k]);
      if ((c & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (c & 0x3F);
    }
    const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < least[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += n;
  }
  return true;
}

// Reads HTML text back: the four entities and decimal references; anything else is left as it is.
// Fails (returns false) on markup: a '<', '>' or '"', a bare '&', or a line-breaking character.
bool ReadHtmlText(std::string_view html, std::string& text) {
  for (std::size_t i = 0; i < html.size();) {
    const char c = html[i];
    const auto u = static_cast<unsigned char>(c);
    if (c == '<' || c == '>' || c == '"' || (u < 0x20 && c != '\t') || u == 0x7F) return false;
    if (c != '&') {
      text += c;
      ++i;
      continue;
    }
    const std::string_view rest = html.substr(i);
    if (StartsWith(rest, "&amp;")) {
      text += '&', i += 5;
    } else if (StartsWith(rest, "&lt;")) {
      text += '<', i += 4;
    } else if (StartsWith(rest, "&gt;")) {
      text += '>', i += 4;
    } else if (StartsWith(rest, "&quot;")) {
      text += '"', i += 6;
    } else if (StartsWith(rest, "&#")) {
      std::size_t k = i + 2;
      char32_t cp = 0;
      while (k < html.size() && html[k] >= '0' && html[k] <= '9' && k < i + 10) {
        cp = cp * 10 + static_cast<char32_t>(html[k] - '0');
        ++k;
      }
      if (k == i + 2 || k >= html.size() || html[k] != ';' || cp > 0x10FFFF) return false;
      AppendUtf8(text, cp);
      i = k + 1;
    } else {
      return false;
    }
  }
  return true;
}

// Windows-1251 bytes as UTF-8, by the C library; nothing when a byte is not a character there.
bool FromWindows1251(std::string_view bytes, std::string& utf8) {
  iconv_t cd = iconv_open("UTF-8", "WINDOWS-1251");
  FUZZ_CHECK(cd != reinterpret_cast<iconv_t>(-1), "the C library converts Windows-1251");
  utf8.assign(bytes.size() * 3, '\0');
  char* in = const_cast<char*>(bytes.data());
  std::size_t in_left = bytes.size();
  char* out = utf8.data();
  std::size_t out_left = utf8.size();
  const bool ok = iconv(cd, &in, &in_left, &out, &out_left) != static_cast<std::size_t>(-1);
  iconv_close(cd);
  utf8.resize(utf8.size() - out_left);
  return ok && in_left == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::vector<LineShape> shapes = PageShapes();

  // The texts in the order of ReportTextAt, each ended by a backslash and another character
  // (two backslashes stand for one); texts beyond the input's end are empty.
  FuzzedDataProvider input(data, size);
  ReportTexts texts;
  for (int k = 0; k < kReportTextCount; ++k)
    ReportTextAt(texts, k) = input.ConsumeRandomLengthString(200);

  const std::string bytes = oberbeck::ReportBytes(texts);
  const std::vector<std::string> lines = oberbeck::ReportLines(texts);
  FUZZ_CHECK(lines.size() == 106, "106 lines");
  FUZZ_CHECK(bytes.find('\x98') == std::string::npos, "no byte 0x98, undefined in Windows-1251");

  std::string page;
  FUZZ_CHECK(FromWindows1251(bytes, page), "every byte is a Windows-1251 character");

  std::size_t at = 0;
  std::size_t page_at = 0;
  for (std::size_t n = 0; n < 106; ++n) {
    const std::size_t end = bytes.find("\r\n", at);
    FUZZ_CHECK(end != std::string::npos, "every line ends with CR LF");
    const std::string_view line(bytes.data() + at, end - at);
    FUZZ_CHECK(line.find_first_of("\r\n") == std::string_view::npos, "no other CR or LF");
    at = end + 2;

    // The same line of the page read back from Windows-1251 (CR and LF are the same bytes there).
    const std::size_t page_end = page.find("\r\n", page_at);
    FUZZ_CHECK(page_end != std::string::npos, "the page read back has the line");
    const std::string utf8 = page.substr(page_at, page_end - page_at);
    page_at = page_end + 2;
    FUZZ_CHECK(utf8 == lines[n], "the bytes are the line in Windows-1251");

    const LineShape& shape = shapes[n];
    if (shape.text < 0) {
      FUZZ_CHECK(utf8 == shape.before, "a line without a text is the page's own");
      continue;
    }
    FUZZ_CHECK(
        utf8.size() >= shape.before.size() + shape.after.size() && StartsWith(utf8, shape.before) &&
            utf8.compare(utf8.size() - shape.after.size(), std::string::npos, shape.after) == 0,
        "the markup around a text is the page's own");
    const std::string_view html(utf8.data() + shape.before.size(),
                                utf8.size() - shape.before.size() - shape.after.size());
    std::string read;
    FUZZ_CHECK(ReadHtmlText(html, read), "a text adds no markup and no line break");
    const std::string& typed = ReportTextAt(texts, shape.text);
    if (WellFormedUtf8(typed)) {
      // NUL stands as U+FFFD; every other character comes back as typed.
      std::string expected;
      for (const char c : typed) {
        if (c == '\0') {
          AppendUtf8(expected, 0xFFFD);
        } else {
          expected += c;
        }
      }
      FUZZ_CHECK(read == expected, "the text reads back as typed");
    }
  }
  FUZZ_CHECK(at == bytes.size(), "nothing after line 106");
  return 0;
}
