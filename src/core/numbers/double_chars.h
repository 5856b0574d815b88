#pragma once
// The decimal digits of a double as std::to_chars writes them: correctly rounded, with a full stop
// whatever the locale. Emscripten 3.1.6's C++ library has no std::to_chars for floating point;
// there its C library's printf, which rounds correctly and writes no other decimal mark, stands in
// (double_chars_wasm.cpp).

#include <charconv>

namespace oberbeck {

// std::to_chars(first, last, value, format, precision), for the scientific and fixed formats.
std::to_chars_result DoubleToChars(char* first, char* last, double value, std::chars_format format,
                                   int precision);

// std::to_chars(first, last, value): the fewest digits that read back as `value`, fixed or
// scientific, whichever is shorter (fixed when they are as long).
std::to_chars_result DoubleToChars(char* first, char* last, double value);

}  // namespace oberbeck
