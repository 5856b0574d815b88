#pragma once
// The error bars of the plots: the confidence half-width Δt of a row's mean fall time carried into
// the quantities plotted from it. Only the timing is uncertain here (h, m and R are the bench's
// exact values), as in Δt itself:
//   a = 2h/t²            Δa = 2a·Δt/t̄
//   ε = a/R              Δε = Δa/R
//   M = m·R·(g − a)      ΔM = m·R·Δa
//   I = (M − M_fr)/ε     ΔI = (I + m·R²)·Δa/a   (from I = (m·R²·g − M_fr·R)/a − m·R²)
// Used by the processing window's plots; Qt-free.

#include <optional>

#include "results/results.h"

namespace oberbeck::results {

struct ErrorBars {
  std::optional<double> a, eps, M, I;  // each present when the row has the value it belongs to
};

ErrorBars RowErrorBars(const RowResult& row);

}  // namespace oberbeck::results
