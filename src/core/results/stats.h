#pragma once
// The statistics of the processing: a sample of readings and a least-squares line. Plain double
// arithmetic; a result that would not be finite is left out rather than given wrong.

#include <optional>
#include <utility>
#include <vector>

#include "results/results.h"

namespace oberbeck::results {

// A sample of n >= 1 readings: the mean, the sample standard deviation S (n >= 2) and the
// half-width of the 95 % confidence interval of the mean with the clock's resolution,
// dt = sqrt((t_St*S/sqrt(n))^2 + 0,01^2) (dt = 0,01 for n = 1). Identical readings have the
// reading itself as their mean and S = 0 exactly.
struct Sample {
  int n = 0;
  double mean = 0.0;
  std::optional<double> S;
  double dt = 0.0;
};

// The sample of `values` (1 to 5 values, each at most 1e150 in magnitude, so nothing overflows).
Sample MakeSample(const std::vector<double>& values);

// The least-squares line through the points (x, y):
//   x_ = sum x / n, y_ = sum y / n, Sxx = sum (x - x_)^2, Sxy = sum (x - x_)(y - y_),
//   slope = Sxy / Sxx, intercept = y_ - slope * x_;
// from 3 points on, with s^2 = sum (y - intercept - slope*x)^2 / (n - 2), the standard errors
//   se(slope) = sqrt(s^2 / Sxx), se(intercept) = sqrt(s^2 * (1/n + x_^2 / Sxx)).
// Nothing for fewer than 2 points, for points that all have the same x, or when a value is not
// finite.
std::optional<LineFit> FitLine(const std::vector<std::pair<double, double>>& points);

}  // namespace oberbeck::results
