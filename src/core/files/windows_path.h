#pragma once
// A UTF-8 file name for the W (UTF-16) functions of Windows: the one conversion between the
// program's names and the system's, with no ANSI code page in between.

#include <optional>
#include <string>
#include <string_view>

namespace oberbeck {

// `utf8` as UTF-16, or nothing when it is not well-formed UTF-8.
std::optional<std::wstring> WidePath(std::string_view utf8);

// A name the system gave back, in UTF-8 (unpaired surrogates become U+FFFD).
std::string Utf8Path(std::wstring_view wide);

}  // namespace oberbeck
