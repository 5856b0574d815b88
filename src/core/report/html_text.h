#pragma once
// A text typed into the window, made safe to stand as text inside the report's HTML page.

#include <string>
#include <string_view>

namespace oberbeck {

// `utf8` as HTML text, still UTF-8, every character of it representable in Windows-1251:
//  - & < > " become &amp; &lt; &gt; &quot;;
//  - a character that Windows-1251 cannot hold becomes its decimal reference (U+1F600 ->
//  &#128512;);
//  - line breaks and other control characters (except the tab) become decimal references too
//    (CR -> &#13;), so a text never splits a line of the page; NUL becomes &#65533;;
//  - a byte that is not well-formed UTF-8 becomes &#65533; (U+FFFD), one reference per byte.
std::string HtmlText(std::string_view utf8);

// The text that HtmlText wrote as `html` (UTF-8): &amp; &lt; &gt; &quot; and decimal references
// &#N; (1 to 7 digits, a Unicode scalar value other than 0) are undone; every other character is
// taken as it is. Returns false, with `fault` describing the first thing that HtmlText never writes
// (a bare '<', '>' or '"', an '&' that starts no such reference), and leaves `text` unspecified.
// Linear in the length of `html`. A text read back gives `html` again through HtmlText only when
// `html` is exactly what HtmlText writes (no reference to a character that the code page holds,
// no leading zeros): the report reader checks that by writing the page again.
bool ReadHtmlText(std::string_view html, std::string& text, std::string& fault);

}  // namespace oberbeck
