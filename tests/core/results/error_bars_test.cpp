// The plots' error bars: Δt carried into a, ε, M and I, checked against a numerical derivative.
#include "results/error_bars.h"

#include <gtest/gtest.h>

#include <cmath>

namespace oberbeck::results {
namespace {

constexpr double R = kPulleyRadius;
constexpr double g = kGravity;

// A row of table 1 as ProcessResults gives it, from h, m, the mean time and the friction.
RowResult Row(double h, double m, double t, double dt, double friction, bool withI) {
  RowResult row;
  row.h = h;
  row.m = m;
  row.r = 0.1;
  row.n = 5;
  row.tMean = t;
  row.dt = dt;
  row.a = 2 * h / (t * t);
  row.eps = *row.a / R;
  row.M = m * R * (g - *row.a);
  if (withI) row.I = (*row.M - friction) / *row.eps;
  return row;
}

TEST(ErrorBarsTest, MatchTheDerivativeOfEachQuantity) {
  const double h = 0.4, m = 0.05, t = 5.23, dt = 0.02, friction = 0.003;
  const RowResult row = Row(h, m, t, dt, friction, true);
  const ErrorBars bars = RowErrorBars(row);
  // The change of each quantity over t ± dt/1000, scaled to dt.
  const double step = dt / 1000;
  const RowResult lo = Row(h, m, t - step, dt, friction, true);
  const RowResult hi = Row(h, m, t + step, dt, friction, true);
  auto slope = [&](double a, double b) { return std::fabs(b - a) / (2 * step) * dt; };
  ASSERT_TRUE(bars.a && bars.eps && bars.M && bars.I);
  EXPECT_NEAR(*bars.a, slope(*lo.a, *hi.a), 1e-9 * *bars.a + 1e-12);
  EXPECT_NEAR(*bars.eps, slope(*lo.eps, *hi.eps), 1e-6 * *bars.eps);
  EXPECT_NEAR(*bars.M, slope(*lo.M, *hi.M), 1e-6 * *bars.M);
  EXPECT_NEAR(*bars.I, slope(*lo.I, *hi.I), 1e-6 * *bars.I);
  // By hand: Δa = 2a·Δt/t.
  EXPECT_DOUBLE_EQ(*bars.a, 2 * *row.a * dt / t);
  EXPECT_DOUBLE_EQ(*bars.eps, *bars.a / R);
}

TEST(ErrorBarsTest, OnlyWhereTheValueExists) {
  RowResult row = Row(0.4, 0.1, 3.0, 0.01, 0.0, false);
  ErrorBars bars = RowErrorBars(row);
  EXPECT_TRUE(bars.eps && bars.M);
  EXPECT_FALSE(bars.I);  // table 2 has no I
  row.a.reset();
  row.eps.reset();
  row.M.reset();
  bars = RowErrorBars(row);
  EXPECT_FALSE(bars.a || bars.eps || bars.M || bars.I);
}

}  // namespace
}  // namespace oberbeck::results
