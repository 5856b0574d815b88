#pragma once
// The one place where text changes code page. The report is written in Windows-1251: the lower 128
// bytes are ASCII, the upper 128 come from this module's table (0x98 has no character), so the
// conversion needs nothing of the C library and works the same on every platform.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace oberbeck {

// `utf8` in Windows-1251, or nothing when it is not well-formed UTF-8 or holds a character that
// Windows-1251 cannot represent.
std::optional<std::string> ToWindows1251(std::string_view utf8);

// `bytes` in Windows-1251 as UTF-8, or nothing when a byte is not a character of Windows-1251 (0x98
// is the only one); then `badByte`, when given, receives the offset of the first such byte.
std::optional<std::string> FromWindows1251(std::string_view bytes, std::size_t* badByte = nullptr);

// Whether Windows-1251 has a byte for the Unicode code point `cp`.
bool Windows1251Holds(char32_t cp);

}  // namespace oberbeck
