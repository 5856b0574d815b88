#pragma once
// The one place where text changes code page. The report is written in Windows-1251; this module
// converts UTF-8 to it through the C library's iconv. Another platform replaces codepage.cpp only.

#include <optional>
#include <string>
#include <string_view>

namespace oberbeck {

// `utf8` in Windows-1251, or nothing when it is not valid UTF-8 or holds a character that
// Windows-1251 cannot represent.
std::optional<std::string> ToWindows1251(std::string_view utf8);

// Whether Windows-1251 has a byte for the Unicode code point `cp`.
bool Windows1251Holds(char32_t cp);

}  // namespace oberbeck
