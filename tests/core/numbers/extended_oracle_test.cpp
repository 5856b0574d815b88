// Extended against the x87 unit: every operation the program uses gives the x87's result, bit for
// bit, on a table of hard cases and on random operands. OBERBECK_ORACLE_PAIRS sets the number of
// random operand pairs per operation (the quick default below; the full check runs 10 million).
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "numbers/extended.h"
#include "x87_oracle.h"

namespace oberbeck {
namespace {

using x87::FromX87;
using x87::ToX87;

constexpr std::uint64_t kTop = std::uint64_t{1} << 63;

long OraclePairs() {
  const char* text = std::getenv("OBERBECK_ORACLE_PAIRS");
  return text != nullptr ? std::strtol(text, nullptr, 10) : 200'000;
}

Extended Bits(std::uint16_t se, std::uint64_t sig) {
  return Extended::FromBits(se, sig);
}

// Random operands over the exponents the program meets (about 1e-25 to 1e25), with one in eight
// anywhere in the range, denormals, zeros, infinities and NaNs included; significands with runs of
// zeros or ones at the end as often as fully random ones, so that ties and exact results occur.
class Operands {
 public:
  explicit Operands(std::uint64_t seed) : random_(seed) {}

  Extended Next() {
    const std::uint64_t r = random_();
    const std::uint16_t sign = (r & 1) != 0 ? 0x8000 : 0;
    std::uint64_t sig = random_() | kTop;
    switch ((r >> 1) & 3) {
      case 0:
        sig &= ~std::uint64_t{0} << ((r >> 8) % 64);
        break;  // trailing zeros
      case 1:
        sig |= ~(~std::uint64_t{0} << ((r >> 8) % 64));
        break;  // trailing ones
      default:
        break;
    }
    int field = 16383 + static_cast<int>((r >> 16) % 170) - 85;
    switch ((r >> 32) % 64) {
      case 0:
        field = static_cast<int>((r >> 40) % 0x7FFF);
        break;  // anywhere
      case 1:
        field = static_cast<int>((r >> 40) % 80);
        break;  // around the denormals
      case 2:
        field = 0x7FFF - 1 - static_cast<int>((r >> 40) % 80);
        break;  // near overflow
      case 3:
        return Bits(sign, 0);
      case 4:
        return Bits(sign | 0x7FFF, kTop);  // infinity
      case 5:
        return Bits(sign | 0x7FFF, kTop | (std::uint64_t{1} << 62) | (r >> 44));  // NaN
      case 6:
        field = 16383 - 1023 - static_cast<int>((r >> 40) % 70);
        break;  // double denormals
      case 7:
        field = 16383 + 1023 - static_cast<int>((r >> 40) % 8);
        break;  // double's top
      default:
        break;
    }
    if (field == 0) sig &= ~kTop;  // a denormal
    return Bits(static_cast<std::uint16_t>(sign | field), sig);
  }

  std::uint64_t Raw() { return random_(); }

 private:
  std::mt19937_64 random_;
};

using Binary = std::function<Extended(Extended, Extended)>;
using BinaryX87 = std::function<long double(long double, long double)>;

struct BinaryOp {
  const char* name;
  Binary ours;
  BinaryX87 x87;
};

const std::vector<BinaryOp>& BinaryOps() {
  static const std::vector<BinaryOp> ops = {
      {"+", [](Extended a, Extended b) { return a + b; },
       [](long double a, long double b) { return a + b; }},
      {"-", [](Extended a, Extended b) { return a - b; },
       [](long double a, long double b) { return a - b; }},
      {"*", [](Extended a, Extended b) { return a * b; },
       [](long double a, long double b) { return a * b; }},
      {"/", [](Extended a, Extended b) { return a / b; },
       [](long double a, long double b) { return a / b; }},
  };
  return ops;
}

// NaNs compare by bits too: the x87 picks and quiets them by rules of its own.
void ExpectBinary(const BinaryOp& op, Extended a, Extended b) {
  const Extended expected = FromX87(op.x87(ToX87(a), ToX87(b)));
  const Extended got = op.ours(a, b);
  if (!SameBits(got, expected)) {
    ADD_FAILURE() << testing::PrintToString(a) << ' ' << op.name << ' ' << testing::PrintToString(b)
                  << " = " << testing::PrintToString(got) << ", the x87 gives "
                  << testing::PrintToString(expected);
  }
}

void ExpectUnary(const char* name, Extended got, Extended expected, Extended x) {
  if (!SameBits(got, expected)) {
    ADD_FAILURE() << name << '(' << testing::PrintToString(x)
                  << ") = " << testing::PrintToString(got) << ", the x87 gives "
                  << testing::PrintToString(expected);
  }
}

void ExpectAllUnary(Extended x) {
  const long double lx = ToX87(x);
  ExpectUnary("sqrt", Sqrt(x), FromX87(x87::Sqrt87(lx)), x);
  ExpectUnary("rint", Rint(x), FromX87(std::rint(lx)), x);
  ExpectUnary("nearbyint", Rint(x), FromX87(std::nearbyint(lx)), x);
  ExpectUnary("floor", Floor(x), FromX87(std::floor(lx)), x);
  ExpectUnary("negation", -x, FromX87(-lx), x);
  EXPECT_EQ(IsNan(x), std::isnan(lx)) << testing::PrintToString(x);
  const double d = static_cast<double>(x), dx = static_cast<double>(lx);
  EXPECT_TRUE(std::memcmp(&d, &dx, sizeof d) == 0)
      << "double(" << testing::PrintToString(x) << ") = " << d << ", the x87 gives " << dx;
  if (!std::isnan(lx) && std::fabs(lx) < 0x1p70L) {  // the x87's own overflow value beyond
    EXPECT_EQ(static_cast<std::int64_t>(x), static_cast<std::int64_t>(lx))
        << testing::PrintToString(x);
    if (std::fabs(lx) < 0x1p31L) {
      EXPECT_EQ(static_cast<std::int32_t>(x), static_cast<std::int32_t>(lx))
          << testing::PrintToString(x);
    }
  }
}

void ExpectComparisons(Extended a, Extended b) {
  const long double la = ToX87(a), lb = ToX87(b);
  const auto show = [&] { return testing::PrintToString(a) + " vs " + testing::PrintToString(b); };
  EXPECT_EQ(a == b, la == lb) << show();
  EXPECT_EQ(a < b, la < lb) << show();
  EXPECT_EQ(a <= b, la <= lb) << show();
  EXPECT_EQ(a > b, la > lb) << show();
  EXPECT_EQ(a >= b, la >= lb) << show();
}

// Hard cases: results exactly half an ulp from two neighbours, carries into a new exponent,
// cancellation, the edges of the denormals, overflow, zeros of both signs, infinities and NaNs.
std::vector<Extended> HardOperands() {
  std::vector<Extended> v;
  for (const std::uint16_t sign : {std::uint16_t{0}, std::uint16_t{0x8000}}) {
    for (const std::uint64_t sig :
         {kTop, kTop | 1, ~std::uint64_t{0}, ~std::uint64_t{0} - 1, kTop | (kTop >> 1),
          std::uint64_t{0xC000000000000001}, std::uint64_t{0xAAAAAAAAAAAAAAAB}}) {
      for (const int field : {1, 2, 64, 16383 - 1, 16383, 16383 + 1, 16383 + 63, 16383 + 64,
                              16383 - 1022, 16383 - 1074, 16383 + 1023, 0x7FFE}) {
        v.push_back(Bits(static_cast<std::uint16_t>(sign | field), sig));
      }
      v.push_back(Bits(sign, sig >> 1));  // denormals
      v.push_back(Bits(sign, sig >> 40));
    }
    v.push_back(Bits(sign, 0));
    v.push_back(Bits(sign, 1));
    v.push_back(Bits(sign | 0x7FFF, kTop));                                 // infinity
    v.push_back(Bits(sign | 0x7FFF, kTop | (std::uint64_t{1} << 62)));      // quiet NaN
    v.push_back(Bits(sign | 0x7FFF, kTop | (std::uint64_t{1} << 62) | 7));  // with a payload
    v.push_back(Bits(sign | 0x7FFF, kTop | 5));                             // signalling NaN
  }
  // Halves and their neighbours for rint and floor.
  for (const double d : {0.5, 1.5, 2.5, -0.5, -1.5, -2.5, 0.49999999999999994, 4503599627370495.5,
                         0.25, -0.25, 1e-300, -1e-300, 0.7, -0.7, 1e18, -1e18}) {
    v.push_back(Extended(d));
  }
  v.push_back(Bits(16383 + 62, ~std::uint64_t{0}));  // 2^63 - 1/2: the last half
  v.push_back(Bits(16383 + 63, ~std::uint64_t{0}));
  // Doubles' edges: the largest, a half ulp above it, the smallest denormal and its half.
  v.push_back(Extended(DBL_MAX));
  v.push_back(Bits(16383 + 1023, 0xFFFFFFFFFFFFFC00));
  v.push_back(Bits(16383 + 1023, 0xFFFFFFFFFFFFF800));
  v.push_back(Bits(16383 - 1074, kTop));
  v.push_back(Bits(16383 - 1075, kTop));
  v.push_back(Bits(16383 - 1075, kTop | 1));
  v.push_back(Bits(16383 - 1023, 0xFFFFFFFFFFFFFC00));  // rounds up to the smallest normal double
  return v;
}

TEST(ExtendedOracle, HardCasesOfEveryOperation) {
  SKIP_WITHOUT_X87();
  const std::vector<Extended> operands = HardOperands();
  for (const Extended a : operands) {
    ExpectAllUnary(a);
    for (const Extended b : operands) {
      for (const BinaryOp& op : BinaryOps()) ExpectBinary(op, a, b);
      ExpectComparisons(a, b);
    }
  }
}

TEST(ExtendedOracle, HalfUlpTiesRoundToEven) {
  SKIP_WITHOUT_X87();
  // (2^63 + k) + 1/2 and its neighbours: exactly half an ulp above a value with an even or odd
  // last bit, and products and quotients landing on ties.
  for (std::uint64_t k = 0; k < 8; ++k) {
    const Extended big = Bits(16383 + 63, kTop + k);
    for (const double half : {0.5, -0.5, 0.25, 0.75, 1.5}) {
      ExpectBinary(BinaryOps()[0], big, Extended(half));
      ExpectBinary(BinaryOps()[1], big, Extended(half));
    }
    ExpectBinary(BinaryOps()[2], Bits(16383, kTop + 2 * k + 1), Extended(1.5));
    ExpectBinary(BinaryOps()[3], Bits(16383, kTop + 2 * k + 1), Extended(2.0));
  }
}

TEST(ExtendedOracle, ConversionsFromDoublesAndIntegersAreExact) {
  SKIP_WITHOUT_X87();
  Operands random(7);
  const std::vector<double> doubles = {0.0,
                                       -0.0,
                                       1.0,
                                       0.1,
                                       DBL_MAX,
                                       -DBL_MIN,
                                       4.9e-324,
                                       -4.9e-324,
                                       2.2250738585072009e-308,
                                       1e-310,
                                       std::numeric_limits<double>::infinity(),
                                       -std::numeric_limits<double>::infinity(),
                                       std::numeric_limits<double>::quiet_NaN()};
  for (const double d : doubles) {
    EXPECT_TRUE(SameBits(Extended(d), FromX87(static_cast<long double>(d)))) << d;
  }
  for (long i = 0; i < OraclePairs() / 10; ++i) {
    const std::uint64_t bits = random.Raw();
    double d = 0;
    std::memcpy(&d, &bits, sizeof d);
    if (std::isnan(d)) continue;  // the x87 keeps a signalling NaN's payload apart from its bit
    ASSERT_TRUE(SameBits(Extended(d), FromX87(static_cast<long double>(d)))) << d;
    const auto n = static_cast<std::int64_t>(random.Raw() >> (bits % 64));
    const std::int64_t s = (bits & 1) != 0 ? -n : n;
    ASSERT_TRUE(SameBits(Extended(s), FromX87(static_cast<long double>(s)))) << s;
    ASSERT_TRUE(SameBits(Extended(static_cast<int>(s)),
                         FromX87(static_cast<long double>(static_cast<int>(s)))));
  }
  for (const std::int64_t s : {std::numeric_limits<std::int64_t>::min(),
                               std::numeric_limits<std::int64_t>::max(), std::int64_t{-1}}) {
    EXPECT_TRUE(SameBits(Extended(s), FromX87(static_cast<long double>(s)))) << s;
  }
}

TEST(ExtendedOracle, RandomOperandPairsOfEveryBinaryOperation) {
  SKIP_WITHOUT_X87();
  for (const BinaryOp& op : BinaryOps()) {
    Operands random(42);
    const long pairs = OraclePairs();
    for (long i = 0; i < pairs; ++i) {
      ExpectBinary(op, random.Next(), random.Next());
      if (testing::Test::HasFailure()) return;
    }
  }
}

TEST(ExtendedOracle, RandomOperandsOfEveryUnaryOperationAndComparison) {
  SKIP_WITHOUT_X87();
  Operands random(43);
  const long pairs = OraclePairs();
  for (long i = 0; i < pairs; ++i) {
    const Extended a = random.Next(), b = random.Next();
    ExpectAllUnary(a);
    ExpectComparisons(a, b);
    // Nearby values, so that equal and nearly equal operands meet.
    ExpectComparisons(a, Bits(a.SignExponent(), a.Significand() ^ (random.Raw() & 3)));
    if (testing::Test::HasFailure()) return;
  }
}

}  // namespace
}  // namespace oberbeck
