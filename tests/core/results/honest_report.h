#pragma once
// Reports as an honest student's would be, for the tests of a group's summary (core and window).

#include <cmath>
#include <string>

#include "report/report.h"
#include "simulation/dynamics.h"

namespace oberbeck::testing_reports {

// A time of `k` hundredths as the stopwatch writes it: 657 -> "6,57".
inline std::string Hundredths(long long k) {
  std::string digits = std::to_string(k);
  if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
  return digits.substr(0, digits.size() - 2) + "," + digits.substr(digits.size() - 2);
}

// The stopwatch's tick nearest to the bench's time of fall over h.
inline long long BenchTick(double r, double m, double h) {
  const double eps = AngularAcceleration(InertiaOfWeights(r), m);
  return std::llround(std::sqrt(2.0 * h / (eps * 0.025)) * 100.0);
}

// A full report as the bench gives it (h = 0,40, table 1 with m = 0,1, table 2 with r = 0,15);
// each row's readings are the five ticks from `shift` hundredths after the bench's time, so that
// reports with different shifts share no reading in the same cell.
inline ReportTexts Honest(int shift) {
  ReportTexts t;
  const char* const values[] = {"0,05", "0,1", "0,15", "0,2", "0,25"};
  const double numbers[] = {0.05, 0.1, 0.15, 0.2, 0.25};
  for (std::size_t i = 0; i < 10; ++i) {
    t.Param[i] = values[i % 5];
    const long long k =
        i < 5 ? BenchTick(numbers[i], 0.1, 0.4) : BenchTick(0.15, numbers[i % 5], 0.4);
    for (std::size_t j = 0; j < 5; ++j)
      t.Cell[i][j] = Hundredths(k - 2 + shift + static_cast<long long>(j));
  }
  t.Hfield = "0,40";
  t.Mfield = "0,1";
  t.Rfield = "0,15";
  return t;
}

}  // namespace oberbeck::testing_reports
