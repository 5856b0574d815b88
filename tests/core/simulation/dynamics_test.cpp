// The pendulum's formulas, to the last bit of the stored doubles.
#include "simulation/dynamics.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "numbers/decimal_constants.h"
#include "numbers/decimal_text.h"
#include "numbers/errors.h"

namespace oberbeck {
namespace {

// A typed parameter as the admission stores it.
double Typed(const char* text) {
  // Takes the decimal comma and rounds to double in the same two steps as a typed field, so the
  // formulas get the same bits as in a run.
  return StoreDouble(StrToFloat(text));
}

// Seventeen significant digits tell any two different doubles apart, so a difference in the last
// bit shows in the failure text.
std::string G17(double v) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.17g", v);
  return buffer;
}

struct InertiaCase {
  const char* r;
  double I;
};

class Inertia : public ::testing::TestWithParam<InertiaCase> {};

TEST_P(Inertia, MatchesTheWorkedValue) {
  // Compared exactly, not with a tolerance. The worked values follow 0.8·r² + 0.0000466…: for r =
  // 0,1 that is 0.008 + 0.0000466… = 0.0080466….
  const double I = InertiaOfWeights(Typed(GetParam().r));
  EXPECT_EQ(I, GetParam().I) << G17(I) << " vs " << G17(GetParam().I);
}

INSTANTIATE_TEST_SUITE_P(Worked, Inertia,
                         ::testing::Values(InertiaCase{"0,02", 0.00036666666666666667},
                                           InertiaCase{"0,1", 0.008046666666666667},
                                           InertiaCase{"0,25", 0.05004666666666667}));

struct AccelCase {
  const char* r;
  const char* m;
  double eps;
};

class Acceleration : public ::testing::TestWithParam<AccelCase> {};

TEST_P(Acceleration, MatchesTheWorkedValue) {
  const double m = Typed(GetParam().m);
  // The inertia is rounded to double before it enters the acceleration, just as the stored value
  // is.
  const double eps = AngularAcceleration(InertiaOfWeights(Typed(GetParam().r)), m);
  EXPECT_EQ(eps, GetParam().eps) << G17(eps) << " vs " << G17(GetParam().eps);
}

INSTANTIATE_TEST_SUITE_P(Worked, Acceleration,
                         ::testing::Values(AccelCase{"0,1", "0,05", 0.7072992003058591},
                                           AccelCase{"0,1", "0,1", 1.640073739749539},
                                           AccelCase{"0,02", "0,3", 12.69317329332333}));

// The worked values fit (0.245·m − 0.003) / (0.000625·m + 0.005 + I), whose sign changes at m =
// 0.003 / 0.245 ≈ 0.01224, between the two masses tried here. The admission's message 8 rests on
// this sign.
TEST(Acceleration, ChangesSignWhereTheLoadOvercomesFriction) {
  const double I = InertiaOfWeights(Typed("0,1"));
  EXPECT_LT(AngularAcceleration(I, Typed("0,0122")), 0.0);
  const double eps = AngularAcceleration(I, Typed("0,0123"));
  EXPECT_GT(eps, 0.00103);
  EXPECT_LT(eps, 0.00104);
  EXPECT_LT(AngularAcceleration(I, 0.0), 0.0);
}

TEST(Path, MatchesTheWorkedValues) {
  const double m = Typed("0,05");
  const double I = InertiaOfWeights(Typed("0,1"));
  // Half of eps·R: 0.7073 · 0.025 / 2 ≈ 0.00884 at one second, and four times that at two.
  EXPECT_EQ(LoadPathAt(1.0, m, I), 0.008841240003823239);
  EXPECT_EQ(LoadPathAt(2.0, m, I), 0.035364960015292955);
  EXPECT_EQ(LoadPathAt(0.0, m, I), 0.0);
}

// The path is eps*R*t^2/2 evaluated on its own, not from the stored eps.
TEST(Path, AgreesWithTheAccelerationToRounding) {
  const double m = Typed("0,3");
  const double I = InertiaOfWeights(Typed("0,02"));
  const double eps = AngularAcceleration(I, m);
  const double s = LoadPathAt(3.0, m, I);
  // The path is about 1.43, where neighbouring doubles lie 2.2e-16 apart, so the tolerance allows
  // a few last-place steps between the two ways of rounding.
  EXPECT_NEAR(s, eps * 0.025 * 9.0 / 2.0, 1e-15);
}

TEST(Dynamics, DivisionByZeroRaisesAsTheFloatingPointUnitDoes) {
  // m = -8 and I chosen so that 0.025*0.025*m + (0.005 + I) is exactly zero in extended precision.
  const double m = -8.0;
  const Extended R = decimal::k0_025, I0 = decimal::k0_005;
  const double I = static_cast<double>(8 * (R * R) - I0);
  // Checks the premise first: with a denominator merely near zero the calls below would return
  // huge numbers and not throw.
  ASSERT_EQ(R * R * m + (I0 + I), Extended(0));
  EXPECT_THROW(AngularAcceleration(I, m), EZeroDivide);
  EXPECT_THROW(LoadPathAt(1.0, m, I), EZeroDivide);
  // At t = 0 the numerator is zero as well, and 0/0 is an invalid operation, not a division by
  // zero.
  EXPECT_THROW(LoadPathAt(0.0, m, I), EInvalidOp);
}

// r² is 1e400 and t² is 1e320, both beyond the largest double of about 1.8e308; the result must
// raise and not become infinity.
TEST(Dynamics, AResultBeyondTheDoubleRangeOverflows) {
  EXPECT_THROW(InertiaOfWeights(1e200), EOverflow);
  EXPECT_THROW(LoadPathAt(1e160, 0.05, 0.008), EOverflow);
}

}  // namespace
}  // namespace oberbeck
