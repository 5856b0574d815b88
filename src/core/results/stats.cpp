#include "results/stats.h"

#include <algorithm>
#include <cmath>

namespace oberbeck::results {

double StudentCoefficient95(int n) {
  switch (n) {
    case 2:
      return 12.71;
    case 3:
      return 4.30;
    case 4:
      return 3.18;
    case 5:
      return 2.78;
    default:
      return 0.0;  // not used: n = 1 has dt = 0,01, and a row has at most five readings
  }
}

Sample MakeSample(const std::vector<double>& values) {
  Sample s;
  s.n = static_cast<int>(values.size());
  if (values.empty()) return s;
  s.dt = kClockResolution;
  // Identical readings have no spread at all: their mean is the reading itself and S is exactly 0
  // (a sum divided by n may miss the reading by a unit in the last place and leave S ~ 1e-15).
  if (std::all_of(values.begin(), values.end(), [&](double v) { return v == values.front(); })) {
    s.mean = values.front();
    if (s.n >= 2) s.S = 0.0;
    return s;
  }
  double sum = 0.0;
  for (const double v : values) sum += v;
  s.mean = sum / s.n;
  if (s.n >= 2) {
    double squares = 0.0;
    for (const double v : values) squares += (v - s.mean) * (v - s.mean);
    const double S = std::sqrt(squares / (s.n - 1));
    s.S = S;
    const double random = StudentCoefficient95(s.n) * S / std::sqrt(static_cast<double>(s.n));
    s.dt = std::sqrt(random * random + kClockResolution * kClockResolution);
  }
  return s;
}

std::optional<LineFit> FitLine(const std::vector<std::pair<double, double>>& points) {
  const std::size_t n = points.size();
  if (n < 2) return std::nullopt;
  bool oneX = true;
  double sumX = 0.0;
  double sumY = 0.0;
  for (const auto& [x, y] : points) {
    oneX = oneX && x == points.front().first;
    sumX += x;
    sumY += y;
  }
  if (oneX) return std::nullopt;
  const double meanX = sumX / static_cast<double>(n);
  const double meanY = sumY / static_cast<double>(n);
  double sxx = 0.0;
  double sxy = 0.0;
  for (const auto& [x, y] : points) {
    sxx += (x - meanX) * (x - meanX);
    sxy += (x - meanX) * (y - meanY);
  }
  if (!(sxx > 0.0) || !std::isfinite(sxx) || !std::isfinite(sxy)) return std::nullopt;
  LineFit fit;
  fit.points = static_cast<int>(n);
  fit.slope.value = sxy / sxx;
  fit.intercept.value = meanY - fit.slope.value * meanX;
  if (!std::isfinite(fit.slope.value) || !std::isfinite(fit.intercept.value)) return std::nullopt;
  if (n >= 3) {
    double residuals = 0.0;
    for (const auto& [x, y] : points) {
      const double e = y - fit.intercept.value - fit.slope.value * x;
      residuals += e * e;
    }
    const double s2 = residuals / static_cast<double>(n - 2);
    const double seSlope = std::sqrt(s2 / sxx);
    const double seIntercept = std::sqrt(s2 * (1.0 / static_cast<double>(n) + meanX * meanX / sxx));
    if (!std::isfinite(seSlope) || !std::isfinite(seIntercept)) return std::nullopt;
    fit.slope.error = seSlope;
    fit.intercept.error = seIntercept;
  }
  return fit;
}

}  // namespace oberbeck::results
