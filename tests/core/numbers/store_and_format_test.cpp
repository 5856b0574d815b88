// Storing extended values as doubles, and the stopwatch's fixed-point text.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <string>

#include "numbers/decimal_constants.h"
#include "numbers/decimal_text.h"
#include "numbers/errors.h"
#include "x87_oracle.h"

namespace oberbeck {
namespace {

// An x87 value, from its literal.
Extended X(long double value) {
  return x87::FromX87(value);
}

// The same decimal is read once as extended and once as double, so equality shows that rounding to
// 64 bits and then to 53 gives the double nearest to the text for these values.
TEST(StoreDouble, RoundsToTheNearestDouble) {
  SKIP_WITHOUT_X87();
  EXPECT_EQ(StoreDouble(X(0.1L)), 0.1);
  EXPECT_EQ(StoreDouble(X(0.02L)), 0.02);
  EXPECT_EQ(StoreDouble(X(-0.0L)), 0.0);
  // -0.0 compares equal to 0.0, so the line above cannot see a lost sign; only signbit can.
  EXPECT_TRUE(std::signbit(StoreDouble(X(-0.0L))));
  // Just above the largest double, but rounding down to it.
  const long double nearMax = static_cast<long double>(DBL_MAX) * (1.0L + 0x1p-55L);
  // The excess is about 2^969, a quarter of the 2^971 gap between doubles at this size, so the
  // store must round back instead of throwing.
  EXPECT_EQ(StoreDouble(X(nearMax)), DBL_MAX);
  EXPECT_EQ(StoreDouble(-X(nearMax)), -DBL_MAX);
}

// 1e-310 lies below the smallest normal double, about 2.2e-308, but is still a denormal. 1e-400 is
// below half the smallest denormal and becomes zero, keeping its sign.
TEST(StoreDouble, TooSmallBecomesDenormalOrZeroSilently) {
  SKIP_WITHOUT_X87();
  EXPECT_EQ(StoreDouble(X(1e-310L)), 1e-310);
  EXPECT_EQ(StoreDouble(X(1e-400L)), 0.0);
  EXPECT_TRUE(std::signbit(StoreDouble(X(-1e-400L))));
}

TEST(StoreDouble, BeyondTheDoubleRangeOverflows) {
  SKIP_WITHOUT_X87();
  // DBL_MAX plus half an ulp: the tie goes to the even neighbour, which is infinity.
  const long double halfUlpAbove = static_cast<long double>(DBL_MAX) + 0x1p970L;
  for (const long double v : {1e400L, -1e400L, 1e309L, halfUlpAbove, LDBL_MAX}) {
    // The catch lets the message be checked as well as the type. A store that returns normally has
    // to fail explicitly, or the loop would pass in silence.
    try {
      StoreDouble(X(v));
      ADD_FAILURE() << "stored " << static_cast<double>(v);
    } catch (const EOverflow& e) {
      EXPECT_STREQ(e.what(), "Floating point overflow");
    }
  }
  EXPECT_EQ(StoreDouble(StrToFloat("1,7976931348623157E308")), DBL_MAX);
  // 1,8E308 is inside the extended range, so StrToFloat accepts it and the exception comes from
  // the store, as EOverflow and not EConvertError.
  EXPECT_THROW(StoreDouble(StrToFloat("1,8E308")), EOverflow);
}

struct Fixed {
  double value;
  unsigned char decimals;
  std::string text;
};

class FormatClockTable : public ::testing::TestWithParam<Fixed> {};

// FormatClock changes its first argument, hence the copy of the constant parameter. 0.1 + 0.2 goes
// in as 0.30000000000000004 and must come out as the double read from "0,30".
TEST_P(FormatClockTable, WritesTheTextAndStoresItsValue) {
  const Fixed& c = GetParam();
  double v = c.value;
  EXPECT_EQ(FormatClock(v, c.decimals), c.text) << "%.17g: " << c.value;
  EXPECT_EQ(v, StoreDouble(StrToFloat(c.text)));
}

// 0.125 is exact in binary and so a real tie, while 0.35 is stored as 0.34999999999999998 and
// gives 0,3. With 20 decimals 0.1 shows the 18-digit limit: 0.1000000000000000055 is cut to
// 0,100000000000000006 and padded with two zeros.
INSTANTIATE_TEST_SUITE_P(
    Table, FormatClockTable,
    ::testing::Values(Fixed{0.01, 2, "0,01"}, Fixed{1.0, 2, "1,00"}, Fixed{12.3, 2, "12,30"},
                      Fixed{0.0, 2, "0,00"}, Fixed{-0.0, 2, "0,00"}, Fixed{200.0, 2, "200,00"},
                      Fixed{0.1 + 0.2, 2, "0,30"}, Fixed{6.2999999999999, 2, "6,30"},
                      Fixed{6.294999, 2, "6,29"},
                      // Ties go away from zero (printf would give 0,12, 0,38 and 0,2).
                      Fixed{0.125, 2, "0,13"}, Fixed{0.375, 2, "0,38"}, Fixed{0.25, 1, "0,3"},
                      Fixed{-0.125, 2, "-0,13"}, Fixed{2.5, 0, "3"},
                      // Just below a tie in binary stays below.
                      Fixed{0.35, 1, "0,3"}, Fixed{9.995, 2, "9,99"}, Fixed{0.995, 2, "0,99"},
                      // Carries through the comma.
                      Fixed{9.999, 2, "10,00"}, Fixed{99.996, 2, "100,00"}, Fixed{0.999, 1, "1,0"},
                      Fixed{-0.001, 2, "0,00"}, Fixed{-1.5, 1, "-1,5"},
                      Fixed{1e20, 2, "100000000000000000000,00"},
                      // 18 significant digits, then zeros.
                      Fixed{0.1, 20, "0,10000000000000000600"},
                      Fixed{123456789012345678901234.0, 1, "123456789012345686000000,0"},
                      Fixed{1.5, 20, "1,50000000000000000000"}, Fixed{0.000004, 5, "0,00000"},
                      Fixed{0.000005, 5, "0,00001"}));

// Infinity ends in EConvertError just as NaN does, not in the EOverflow that StoreDouble throws
// for finite values out of range.
TEST(FormatClock, NotANumberCannotBeStoredBack) {
  double v = INFINITY;
  EXPECT_THROW(FormatClock(v, 2), EConvertError);
  v = NAN;
  EXPECT_THROW(FormatClock(v, 2), EConvertError);
}

// The stopwatch adds 0.01 in extended precision, stores, writes the text and stores its value: the
// reading after n steps is n hundredths, exactly.
TEST(FormatClock, StopwatchCountsExactHundredthsFor20000Steps) {
  double t = 0.0;
  for (int n = 1; n <= 20000; ++n) {
    // The sum starts from the value FormatClock wrote back in the previous step, so the rounding
    // error of one addition is gone before the next.
    t = StoreDouble(t + decimal::k0_01);
    const std::string text = FormatClock(t, 2);
    char expected[32];
    std::snprintf(expected, sizeof expected, "%d,%02d", n / 100, n % 100);
    // Every step builds on t, so the assertion stops at the first wrong one instead of reporting
    // thousands that follow from it.
    ASSERT_EQ(text, expected) << "step " << n;
    ASSERT_EQ(t, StoreDouble(StrToFloat(expected))) << "step " << n;
  }
}

TEST(Errors, MessagesAreThePlatformTexts) {
  EXPECT_STREQ(EConvertError("0.1").what(), "'0.1' is not a valid floating point value");
  EXPECT_STREQ(EConvertError("").what(), "'' is not a valid floating point value");
  EXPECT_STREQ(EOverflow().what(), "Floating point overflow");
  EXPECT_STREQ(EInvalidOp().what(), "Invalid floating point operation");
  EXPECT_STREQ(EZeroDivide().what(), "Floating point division by zero");
  // The const reference keeps the temporary alive to the end of the test, and the text must be the
  // same when read through the base class.
  const Exception& base = EConvertError("x");
  EXPECT_STREQ(base.what(), "'x' is not a valid floating point value");
}

struct FullStop {
  std::string message;
  std::string shown;
};

class WithFullStop : public ::testing::TestWithParam<FullStop> {};

// The last character decides: "/" is 0x2F, just after the stop's 0x2E, and gets one, while "-" at
// 0x2D does not. The Cyrillic case ends in the byte 0xB0, which sorts after the stop only when
// taken as unsigned. Empty text stays empty.
TEST_P(WithFullStop, AddsAStopAfterCharactersThatSortAfterIt) {
  EXPECT_EQ(withFullStop(GetParam().message), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Table, WithFullStop,
    ::testing::Values(FullStop{"Floating point overflow", "Floating point overflow."},
                      FullStop{"'0.1' is not a valid floating point value",
                               "'0.1' is not a valid floating point value."},
                      FullStop{"Done.", "Done."}, FullStop{"Stop!", "Stop!"}, FullStop{"a-", "a-"},
                      FullStop{"(a)", "(a)"}, FullStop{"a/", "a/."}, FullStop{"1", "1."},
                      FullStop{"'x'", "'x'"}, FullStop{"", ""}, FullStop{"Ошибка", "Ошибка."},
                      FullStop{"x ", "x "}));

}  // namespace
}  // namespace oberbeck
