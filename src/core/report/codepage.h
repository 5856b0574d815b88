#pragma once
// The one place where text changes code page. The report is written in Windows-1251; this module
// converts UTF-8 to it and back (to read a saved report) through the C library's iconv. Another
// platform replaces codepage.cpp only.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace oberbeck {

// `utf8` in Windows-1251, or nothing when it is not valid UTF-8 or holds a character that
// Windows-1251 cannot represent.
std::optional<std::string> ToWindows1251(std::string_view utf8);

// `bytes` in Windows-1251 as UTF-8, or nothing when a byte is not a character of Windows-1251 (0x98
// is the only one); then `badByte`, when given, receives the offset of the first such byte. Throws
// Exception when the C library has no converter for Windows-1251.
std::optional<std::string> FromWindows1251(std::string_view bytes, std::size_t* badByte = nullptr);

// Whether Windows-1251 has a byte for the Unicode code point `cp`.
bool Windows1251Holds(char32_t cp);

}  // namespace oberbeck
