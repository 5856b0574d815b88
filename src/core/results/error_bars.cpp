/*
 * Computes Δa first, because the other three half-widths are multiples of it; without an a, a
 * positive mean time or a finite Δt all four stay empty.
 */
#include "results/error_bars.h"

#include <cmath>

namespace oberbeck::results {

ErrorBars RowErrorBars(const RowResult& row) {
  ErrorBars bars;
  if (!row.a || row.tMean <= 0.0 || !std::isfinite(row.dt)) return bars;
  const double da = 2.0 * std::fabs(*row.a) * row.dt / row.tMean;
  bars.a = da;
  if (row.eps) bars.eps = da / kPulleyRadius;
  if (row.M && row.m) bars.M = std::fabs(*row.m) * kPulleyRadius * da;
  // a = 0 would divide by zero.
  if (row.I && row.m && *row.a != 0.0)
    bars.I = std::fabs(*row.I + *row.m * kPulleyRadius * kPulleyRadius) * da / std::fabs(*row.a);
  return bars;
}

}  // namespace oberbeck::results
