#include "results/verdicts.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "results/columns.h"
#include "results/csv.h"
#include "results/stats.h"

namespace oberbeck::results {

namespace {

// P(|T| < t) of Student's distribution with `freedom` degrees of freedom, by the finite series of
// Abramowitz and Stegun (26.7.3, 26.7.4) with theta = atan(t / sqrt(freedom)).
double StudentCentral(double t, int freedom) {
  const double theta = std::atan(t / std::sqrt(static_cast<double>(freedom)));
  const double s = std::sin(theta);
  const double c2 = std::cos(theta) * std::cos(theta);
  if (freedom % 2 == 0) {
    double term = 1.0;
    double sum = 1.0;
    for (int k = 2; k <= freedom - 2; k += 2) {
      term *= c2 * (k - 1) / k;
      sum += term;
    }
    return s * sum;
  }
  double sum = 0.0;
  if (freedom > 1) {
    double term = std::cos(theta);
    sum = term;
    for (int k = 3; k <= freedom - 2; k += 2) {
      term *= c2 * (k - 1) / k;
      sum += term;
    }
  }
  return 2.0 / std::numbers::pi * (theta + s * sum);
}

// A number without the trailing zeros of its decimals ("99,90" -> "99,9", "3,0" -> "3").
std::string Trimmed(std::string text) {
  if (text.find(',') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == ',') text.pop_back();
  }
  return text;
}

// A figure for a sentence: three significant digits below 100, whole from 100 on, a decimal comma,
// no trailing zeros ("3,9", "45,2", "516", "0,0123").
std::string Figure(double value) {
  const double magnitude = std::fabs(value);
  int decimals = 0;
  if (magnitude > 0.0 && magnitude < 100.0)
    decimals = std::clamp(2 - static_cast<int>(std::floor(std::log10(magnitude))), 0, 6);
  return Trimmed(FixedNumber(value, decimals));
}

// A deviation with its sign, the minus as "−" ("+2,3 %", "−516 %").
std::string SignedPercent(double percent) {
  std::string text = Figure(std::fabs(percent));
  if (text != "0") text.insert(0, percent > 0.0 ? "+" : "−");
  return text + " %";
}

// The fitted line of fit_line `line` (table 2's for I and Mтр, table 1's for 4m₀ and I₀).
const std::optional<LineFit>& FitOf(const Results& results, int line) {
  return line <= fit_line::kFriction ? results.dynamicsFit : results.steinerFit;
}

// What table 1's line inherits from table 2's: every I = (M − Mтр)/ε of table 1 takes table 2's
// Mтр, so that its error moves each I by −1/ε times it, which table 1's own scatter never shows
// (the shift is nearly proportional to I: the line scales). The change of the slope (part 0) or
// the intercept (part 1) of table 1's line per unit of Mтр: the line through (r², −1/ε).
std::optional<double> FrictionSensitivity(const Results& results, int part) {
  std::vector<std::pair<double, double>> points;
  for (const RowResult& row : results.rows)
    if (row.table == 1 && row.I && row.r && row.eps && *row.eps != 0.0)
      points.emplace_back(*row.r * *row.r, -1.0 / *row.eps);
  const std::optional<LineFit> fit = FitLine(points);
  if (!fit) return std::nullopt;
  return part == 0 ? fit->slope.value : fit->intercept.value;
}

}  // namespace

double StudentQuantile(double confidence, int freedom) {
  double low = 0.0;
  double high = 1.0;
  while (StudentCentral(high, freedom) < confidence && high < 1e12) high *= 2.0;
  for (int step = 0; step < 200 && high - low > 1e-12 * high; ++step) {
    const double middle = 0.5 * (low + high);
    (StudentCentral(middle, freedom) < confidence ? low : high) = middle;
  }
  return 0.5 * (low + high);
}

std::optional<DeviationVerdict> JudgeDeviation(const Results& results, int line,
                                               double confidence) {
  const std::optional<Comparison>& comparison = FitComparison(results, line);
  if (!comparison || !comparison->deviationPercent || !comparison->bench) return std::nullopt;
  DeviationVerdict verdict;
  verdict.deviationPercent = *comparison->deviationPercent;
  verdict.roundingLimitPercent = FitName(line).roundingLimitPercent;
  verdict.points = FitOf(results, line) ? FitOf(results, line)->points : 0;
  const double beyond = std::fabs(verdict.deviationPercent);
  verdict.marked = beyond > verdict.roundingLimitPercent;
  if (comparison->fitted.error && verdict.points >= 3 && *comparison->bench != 0.0) {
    verdict.confidence = confidence;
    verdict.student = StudentQuantile(confidence, verdict.points - 2);
    double allowed = verdict.student * *comparison->fitted.error;
    // Table 1's values carry table 2's Mтр with its own uncertainty as well.
    const std::optional<Comparison>& friction = results.friction;
    if (line >= fit_line::kFourM0 && results.frictionFromTable2 && friction &&
        friction->fitted.error && results.dynamicsFit && results.dynamicsFit->points >= 3) {
      if (const std::optional<double> sensitivity =
              FrictionSensitivity(results, line == fit_line::kFourM0 ? 0 : 1)) {
        allowed += StudentQuantile(confidence, results.dynamicsFit->points - 2) *
                   std::fabs(*sensitivity) * *friction->fitted.error;
      }
    }
    verdict.allowedPercent = allowed / std::fabs(*comparison->bench) * 100.0;
    verdict.marked = verdict.marked && beyond > *verdict.allowedPercent;
  }
  return verdict;
}

std::string DeviationMarkText(const DeviationVerdict& verdict, int line) {
  if (!verdict.marked) return {};
  const std::string deviation = "Отклонение " + std::string(FitName(line).symbol) + " " +
                                SignedPercent(verdict.deviationPercent);
  const std::string rounding = "округление отсчётов до 0,01 с (до " +
                               Figure(verdict.roundingLimitPercent) + " % при h = 0,40 м)";
  const std::string meaning = " Это повод посмотреть отсчёты и поля r, m, h, а не приговор.";
  if (!verdict.allowedPercent) {
    return deviation + " больше, чем объясняет " + rounding +
           ". У прямой через две точки нет погрешности, поэтому отметка — только по округлению." +
           meaning;
  }
  return deviation + " больше, чем объясняют разброс отсчётов и округление: " + rounding +
         " и разброс точек прямой (до " + Figure(*verdict.allowedPercent) +
         " %: её погрешность, умноженная на коэффициент Стьюдента " + Figure(verdict.student) +
         " для " + Trimmed(FixedNumber(verdict.confidence * 100.0, 2)) + " % и " +
         std::to_string(verdict.points) + " точек)." + meaning;
}

std::string MarksText(const Results& results) {
  std::string text;
  for (int line = 0; line < fit_line::kCount; ++line) {
    const std::optional<DeviationVerdict> verdict = JudgeDeviation(results, line);
    if (!verdict || !verdict->marked) continue;
    if (!text.empty()) text += "; ";
    const double allowed = verdict->allowedPercent
                               ? std::max(*verdict->allowedPercent, verdict->roundingLimitPercent)
                               : verdict->roundingLimitPercent;
    text += std::string(FitName(line).symbol) + ": отклонение " +
            SignedPercent(verdict->deviationPercent) + " больше допустимых " + Figure(allowed) +
            " %";
    if (!verdict->allowedPercent) text += " (только округление)";
  }
  return text;
}

double ChanceOfEqualCell(double S) {
  if (!(S > 0.0)) return 1.0;
  // Two readings of spread S differ by D ~ N(0, 2S²) before rounding; rounded to a tick of width
  // tau with a random phase, they are equal with chance max(0, 1 - |D|/tau), whose mean is
  // erf(u/√2) - (2/u)·φ(0)·(1 - exp(-u²/2)) with u = tau/(√2·S).
  const double u = kClockResolution / (std::sqrt(2.0) * S);
  const double phi0 = 1.0 / std::sqrt(2.0 * std::numbers::pi);
  const double q = std::erf(u / std::sqrt(2.0)) - 2.0 / u * phi0 * -std::expm1(-0.5 * u * u);
  return std::clamp(q, 0.0, 1.0);
}

double ChanceOfEqualCells(int equal, int cells, double q) {
  double chance = 0.0;
  for (int j = std::max(equal, 0); j <= cells; ++j) {
    double binomial = 1.0;
    for (int i = 1; i <= j; ++i) binomial = binomial * (cells - j + i) / i;
    chance += binomial * std::pow(q, j) * std::pow(1.0 - q, cells - j);
  }
  return std::min(chance, 1.0);
}

MatchStrength StrengthOf(double expected) {
  if (expected < 0.01) return MatchStrength::Strong;
  if (expected < 1.0) return MatchStrength::Hint;
  return MatchStrength::None;
}

std::string StrengthWord(MatchStrength strength) {
  switch (strength) {
    case MatchStrength::Strong:
      return "сильное";
    case MatchStrength::Hint:
      return "подсказка";
    default:
      return {};
  }
}

std::string ExpectationText(double expected) {
  if (expected >= 1.0) {
    return "случайно таких совпадений ожидается около " + Figure(std::round(expected * 10) / 10) +
           " на группу";
  }
  // 1 group in N, N to two significant digits ("1 группе из 400", "1 группе из 12 000").
  const double groups = expected > 0.0 ? 1.0 / expected : 1e12;
  if (groups < 1.5) return "случайно такое ожидается почти в каждой группе";
  const double scale = std::pow(10.0, std::max(0.0, std::floor(std::log10(groups)) - 1.0));
  const long long rounded = std::llround(std::min(groups, 1e12) / scale) * std::llround(scale);
  std::string digits = std::to_string(std::max(rounded, 1LL));
  // Thousands apart by a no-break space, as Russian texts write them.
  for (int at = static_cast<int>(digits.size()) - 3; at > 0 && digits.size() > 4; at -= 3)
    digits.insert(static_cast<std::size_t>(at), "\u00a0");
  return "случайно такое ожидается в 1 группе из " + digits;
}

}  // namespace oberbeck::results
