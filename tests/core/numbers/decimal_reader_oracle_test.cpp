// The decimal reader against the C library's (std::from_chars of a long double, correctly rounded
// on x86 with glibc), and the bench's decimal constants against the reader.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <system_error>

#include "numbers/decimal_constants.h"
#include "numbers/decimal_text.h"
#include "numbers/errors.h"
#include "x87_oracle.h"

namespace oberbeck {
namespace {

struct Constant {
  const char* text;
  Extended value;
};

class DecimalConstants : public testing::TestWithParam<Constant> {};

TEST_P(DecimalConstants, AreTheValuesOfTheirTexts) {
  EXPECT_TRUE(SameBits(StrToFloat(GetParam().text), GetParam().value)) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Table, DecimalConstants,
    testing::Values(Constant{"0,003", decimal::k0_003}, Constant{"0,005", decimal::k0_005},
                    Constant{"0,01", decimal::k0_01}, Constant{"0,02", decimal::k0_02},
                    Constant{"0,025", decimal::k0_025}, Constant{"0,05", decimal::k0_05},
                    Constant{"0,3", decimal::k0_3}, Constant{"0,43", decimal::k0_43},
                    Constant{"0,45", decimal::k0_45}, Constant{"0,8", decimal::k0_8},
                    Constant{"9,8", decimal::k9_8}));

TEST(DecimalConstantsOnTheX87, AreItsLiterals) {
  SKIP_WITHOUT_X87();
  const std::pair<long double, Extended> table[] = {
      {0.003L, decimal::k0_003}, {0.005L, decimal::k0_005}, {0.01L, decimal::k0_01},
      {0.02L, decimal::k0_02},   {0.025L, decimal::k0_025}, {0.05L, decimal::k0_05},
      {0.3L, decimal::k0_3},     {0.43L, decimal::k0_43},   {0.45L, decimal::k0_45},
      {0.8L, decimal::k0_8},     {9.8L, decimal::k9_8}};
  for (const auto& [literal, constant] : table) {
    EXPECT_TRUE(SameBits(x87::FromX87(literal), constant)) << static_cast<double>(literal);
  }
}

long ReaderCases() {
  const char* text = std::getenv("OBERBECK_ORACLE_PAIRS");
  return text != nullptr ? std::strtol(text, nullptr, 10) / 10 : 20'000;
}

// The reader's value of "<digits>E<exponent>" against from_chars: the same bits, or the reader's
// error where from_chars finds the value too large, zero where it finds it too small.
void ExpectAsFromChars(const std::string& digits, int exponent, bool negative) {
#if OBERBECK_X87_ORACLE
  const std::string c = digits + "e" + std::to_string(exponent);
  long double expected = 0;
  const auto [end, error] = std::from_chars(c.data(), c.data() + c.size(), expected);
  ASSERT_EQ(end, c.data() + c.size()) << c;
  const std::string typed = (negative ? "-" : "") + digits + "E" + std::to_string(exponent);
  if (error == std::errc::result_out_of_range) {
    // From the decimal exponent of the leading digit: too large or too small.
    const std::size_t first = digits.find_first_not_of('0');
    const long lead = static_cast<long>(digits.size() - 1 - first) + exponent;
    if (lead >= 0) {
      EXPECT_THROW(StrToFloat(typed), EConvertError) << typed;
    } else {
      EXPECT_TRUE(SameBits(StrToFloat(typed), Extended(negative ? -0.0 : 0.0))) << typed;
    }
    return;
  }
  ASSERT_EQ(error, std::errc()) << c;
  if (negative) expected = -expected;
  const Extended got = StrToFloat(typed);
  EXPECT_TRUE(SameBits(got, x87::FromX87(expected)))
      << typed << ": " << testing::PrintToString(got) << ", from_chars gives "
      << testing::PrintToString(x87::FromX87(expected));
#else
  // Only the x87's long double is the oracle (the callers skip elsewhere), and emscripten's C++
  // library has no floating-point from_chars to compile.
  (void)digits, (void)exponent, (void)negative;
#endif
}

TEST(DecimalReaderOracle, RandomTextsReadAsFromChars) {
  SKIP_WITHOUT_X87_LIBRARY();
  std::mt19937_64 random(11);
  for (long i = 0; i < ReaderCases(); ++i) {
    const int count = 1 + static_cast<int>(random() % 40);
    std::string digits;
    for (int k = 0; k < count; ++k) digits.push_back(static_cast<char>('0' + random() % 10));
    if (digits.find_first_not_of('0') == std::string::npos) digits.back() = '7';
    // Half of them over the whole range, half where the program's numbers are.
    const int exponent = (random() & 1) != 0 ? static_cast<int>(random() % 10001) - 5000
                                             : static_cast<int>(random() % 61) - 30 - count;
    ExpectAsFromChars(digits, exponent, (random() & 2) != 0);
    if (testing::Test::HasFailure()) return;
  }
}

// The exact decimal text of (x + y) for two long doubles, from glibc's exact printing of each: the
// midpoint of two neighbouring extended values, which the reader must round to the even one.
std::string ExactSum(long double x, long double y, int fractionDigits) {
  auto fixed = [fractionDigits](long double v) {
    const int size = std::snprintf(nullptr, 0, "%.*Lf", fractionDigits, v);
    std::string text(static_cast<std::size_t>(size) + 1, '\0');
    std::snprintf(text.data(), text.size(), "%.*Lf", fractionDigits, v);
    text.pop_back();
    if (const std::size_t point = text.find('.'); point != std::string::npos) text.erase(point, 1);
    return text;
  };
  std::string a = fixed(x), b = fixed(y);
  if (a.size() < b.size()) a.insert(0, b.size() - a.size(), '0');
  if (b.size() < a.size()) b.insert(0, a.size() - b.size(), '0');
  std::string sum(a.size(), '0');
  int carry = 0;
  for (std::size_t k = a.size(); k-- > 0;) {
    const int d = (a[k] - '0') + (b[k] - '0') + carry;
    sum[k] = static_cast<char>('0' + d % 10);
    carry = d / 10;
  }
  if (carry != 0) sum.insert(0, 1, '1');
  return sum;  // digits, times 10^-fractionDigits
}

TEST(DecimalReaderOracle, HalfwayTextsAndTheirNeighboursReadAsFromChars) {
  SKIP_WITHOUT_X87_LIBRARY();
  std::mt19937_64 random(12);
  for (long i = 0; i < ReaderCases() / 20; ++i) {
    const int binaryExponent = static_cast<int>(random() % 241) - 120;
    const long double x = std::ldexp(static_cast<long double>(random() | (std::uint64_t{1} << 63)),
                                     binaryExponent - 63);
    const long double halfUlp = std::ldexp(1.0L, binaryExponent - 64);
    // Exact: the last bit of the half ulp needs as many fraction digits as its binary places.
    const int fractionDigits = std::max(0, 64 - binaryExponent);
    const std::string half = ExactSum(x, halfUlp, fractionDigits);
    ExpectAsFromChars(half, -fractionDigits, false);
    // Cut to 40 digits and one up there: just below and just above the tie.
    const std::size_t first = half.find_first_not_of('0');
    if (half.size() - first > 40) {
      std::string below = half.substr(0, first + 40);
      const int cut = -fractionDigits + static_cast<int>(half.size() - below.size());
      ExpectAsFromChars(below, cut, false);
      std::string above = below;
      std::size_t k = above.size();
      while (k > 0 && above[k - 1] == '9') above[--k] = '0';
      if (k > 0) {
        ++above[k - 1];
        ExpectAsFromChars(above, cut, true);
      }
    }
    if (testing::Test::HasFailure()) return;
  }
}

TEST(DecimalReaderOracle, EdgesOfTheRange) {
  SKIP_WITHOUT_X87_LIBRARY();
  for (const char* text :
       {"1,18973149535723176502E4932", "1,18973149535723176508E4932", "1,18973149535723176509E4932",
        "3,36210314311209350626E-4932", "3,362103143112093506E-4932", "3,3621031431120935062E-4932",
        "1,82259976594123730126E-4951", "3,64519953188247460253E-4951",
        "3,6451995318824746025E-4951", "1,8225997659412373012E-4951", "1,8225997659412373013E-4951",
        "1E-4950", "5E-4951", "4E-4951"}) {
    // "<i>,<f>E<e>" as the digits <i><f> and the exponent e - |f|.
    const std::string t(text);
    const std::size_t e = t.find('E'), comma = t.find(',');
    const std::string mantissa = t.substr(0, e);
    std::string digits = mantissa;
    int fraction = 0;
    if (comma != std::string::npos) {
      digits.erase(comma, 1);
      fraction = static_cast<int>(mantissa.size() - comma - 1);
    }
    ExpectAsFromChars(digits, std::stoi(t.substr(e + 1)) - fraction, false);
  }
}

}  // namespace
}  // namespace oberbeck
