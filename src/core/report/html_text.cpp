/*
 * Escapes text for HTML and reads it back. HtmlText decodes one code point at a time and writes a
 * named entity, a decimal reference or the character itself, asking Windows1251Holds about code
 * points from 0x80 up. ReadHtmlText scans the bytes, undoes those forms and stops with a message
 * at the first thing it does not accept.
 */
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
      // ReadHtmlText refuses a reference to 0, so NUL is written as U+FFFD and does not come back
      // as NUL.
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

namespace {

bool StartsWith(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

// At most 16 characters of `s` for a message, not cutting a UTF-8 sequence.
std::string Excerpt(std::string_view s) {
  std::size_t pos = 0;
  for (int chars = 0; pos < s.size() && chars < 16; ++chars) DecodeUtf8(s, pos);
  return std::string(s.substr(0, pos)) + (pos < s.size() ? "…" : "");
}

}  // namespace

bool ReadHtmlText(std::string_view html, std::string& text, std::string& fault) {
  text.clear();
  text.reserve(html.size());
  std::size_t i = 0;
  while (i < html.size()) {
    const char c = html[i];
    if (c == '<' || c == '>' || c == '"') {
      fault = std::string("знак «") + c + "» без ссылки";
      return false;
    }
    // Copying single bytes keeps UTF-8 intact: the bytes of a multi-byte sequence are all 0x80 or
    // above and never match a markup character.
    if (c != '&') {
      text += c;
      ++i;
      continue;
    }
    const std::string_view rest = html.substr(i);
    if (StartsWith(rest, "&amp;")) {
      text += '&';
      i += 5;
    } else if (StartsWith(rest, "&lt;")) {
      text += '<';
      i += 4;
    } else if (StartsWith(rest, "&gt;")) {
      text += '>';
      i += 4;
    } else if (StartsWith(rest, "&quot;")) {
      text += '"';
      i += 6;
    } else if (StartsWith(rest, "&#")) {
      std::size_t k = 2;
      char32_t cp = 0;
      // Digits start at index 2 and the limit of 9 admits seven, so `cp` stays below 10,000,000
      // and cannot overflow.
      while (k < rest.size() && k < 9 && rest[k] >= '0' && rest[k] <= '9') {
        cp = cp * 10 + static_cast<char32_t>(rest[k] - '0');
        ++k;
      }
      // An eighth digit fails here because it stands where the semicolon must be. Surrogates are
      // refused as they are not characters.
      if (k == 2 || k >= rest.size() || rest[k] != ';' || cp == 0 || cp > 0x10FFFF ||
          (cp >= 0xD800 && cp <= 0xDFFF)) {
        fault = "«" + Excerpt(rest) + "» — не ссылка на символ";
        return false;
      }
      text += EncodeUtf8(cp);
      // For &#13; the semicolon is at k = 4, so `i` moves on by 5.
      i += k + 1;
    } else {
      fault = "«" + Excerpt(rest) + "» — не ссылка, которую пишет программа";
      return false;
    }
  }
  return true;
}

}  // namespace oberbeck
