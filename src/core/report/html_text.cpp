#include "report/html_text.h"

#include "report/codepage.h"
#include "report/utf8.h"

namespace oberbeck {

namespace {

std::string Reference(char32_t cp) {
  return "&#" + std::to_string(static_cast<unsigned long>(cp)) + ";";
}

bool IsControl(char32_t cp) {
  return (cp < 0x20 && cp != '\t') || cp == 0x7F;
}

}  // namespace

std::string HtmlText(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    const char32_t cp = DecodeUtf8(utf8, pos);
    switch (cp) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case 0:
        out += Reference(kReplacementCharacter);
        break;
      default:
        if (cp < 0x80 && !IsControl(cp)) {
          out += static_cast<char>(cp);
        } else if (IsControl(cp) || !Windows1251Holds(cp)) {
          out += Reference(cp);
        } else {
          out += EncodeUtf8(cp);
        }
    }
  }
  return out;
}

}  // namespace oberbeck
