// The digits of a double as std::to_chars writes them, on every platform: where the C++ library has
// no floating-point std::to_chars (WebAssembly), the stand-in must write the same text.
#include "numbers/double_chars.h"

#include <gtest/gtest.h>

#include <charconv>
#include <string>

namespace oberbeck {
namespace {

struct CharsCase {
  double value;
  int precision;  // -1: the shortest text
  std::chars_format format;
  const char* text;
};

class DoubleChars : public testing::TestWithParam<CharsCase> {};

TEST_P(DoubleChars, AreThoseOfToChars) {
  const CharsCase& c = GetParam();
  char buffer[400];
  const std::to_chars_result result =
      c.precision < 0
          ? DoubleToChars(buffer, buffer + sizeof buffer, c.value)
          : DoubleToChars(buffer, buffer + sizeof buffer, c.value, c.format, c.precision);
  ASSERT_EQ(result.ec, std::errc());
  EXPECT_EQ(std::string(buffer, result.ptr), c.text);
}

constexpr auto kShortest = std::chars_format::general;
constexpr auto kScientific = std::chars_format::scientific;
constexpr auto kFixed = std::chars_format::fixed;

INSTANTIATE_TEST_SUITE_P(
    Table, DoubleChars,
    testing::Values(
        // The shortest text, fixed or scientific, whichever is shorter; integers with all digits.
        CharsCase{0.0, -1, kShortest, "0"}, CharsCase{-0.0, -1, kShortest, "-0"},
        CharsCase{0.1, -1, kShortest, "0.1"}, CharsCase{0.3, -1, kShortest, "0.3"},
        CharsCase{1234.5678, -1, kShortest, "1234.5678"},
        CharsCase{123456.0, -1, kShortest, "123456"}, CharsCase{1e-7, -1, kShortest, "1e-07"},
        CharsCase{0.001, -1, kShortest, "0.001"}, CharsCase{1e22, -1, kShortest, "1e+22"},
        CharsCase{-5088143117563430912.0, -1, kShortest, "-5088143117563430912"},
        CharsCase{5e-324, -1, kShortest, "5e-324"},
        CharsCase{1.7976931348623157e308, -1, kShortest, "1.7976931348623157e+308"},
        // Scientific and fixed with a precision: correctly rounded, ties to even.
        CharsCase{0.1, 17, kScientific, "1.00000000000000006e-01"},
        CharsCase{2.5, 0, kScientific, "2e+00"}, CharsCase{0.125, 1, kScientific, "1.2e-01"},
        CharsCase{-1234.5, 2, kScientific, "-1.23e+03"},
        CharsCase{6.02214076e23, 5, kScientific, "6.02214e+23"}, CharsCase{2.5, 0, kFixed, "2"},
        CharsCase{0.125, 2, kFixed, "0.12"}, CharsCase{0.1, 20, kFixed, "0.10000000000000000555"},
        CharsCase{1e21, 0, kFixed, "1000000000000000000000"},
        CharsCase{-0.0004, 3, kFixed, "-0.000"}));

}  // namespace
}  // namespace oberbeck
