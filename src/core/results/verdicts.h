#pragma once
// The two judgements the group summary gives an instructor, each computed here once (the window,
// the CSV and the docs' simulation take them from here):
//  - a fitted value's deviation from the bench is marked only where neither the stopwatch's
//    rounding nor the fit's own uncertainty explains it;
//  - a match between two students' rows is strong, a hint or neither by how often chance alone
//    would give it in this group.

#include <optional>
#include <string>

#include "results/results.h"

namespace oberbeck::results {

// ---- Deviations ----

// The confidence of the fit's allowance t·se: with it, honest reports of the simulation
// (bench/collisions, oberbeck_verdicts) are marked less than once in 100 with all four values
// together, at every spread of pressing «Стоп» it tries, on time or 0,03 s late. At 99,9 % a
// careful student who is late every time (σ = 0,02 s) is still marked 2 times in 100 (I: the delay
// bends the line M(ε) a little), at 99,95 % 0,9 times, at 99,99 % 0,1 times.
inline constexpr double kDeviationConfidence = 0.9999;

// The two-sided quantile of Student's distribution: the t for which |T| < t with `confidence`
// (0 < confidence < 1) at `freedom` >= 1 degrees of freedom. StudentQuantile(0.95, 3) = 3,18.
double StudentQuantile(double confidence, int freedom);

// The judgement of one fitted value (results/columns.h, fit_line) against the bench.
struct DeviationVerdict {
  double deviationPercent = 0.0;
  double roundingLimitPercent = 0.0;  // FitName(line).roundingLimitPercent
  // t·se/|bench|·100, when the fit has a standard error; for table 1's values (4m₀, I₀) with the
  // share of table 2's Mтр added, which every I of table 1 takes (t·|∂value/∂Mтр|·se(Mтр)).
  std::optional<double> allowedPercent;
  double student = 0.0;  // t at the confidence, when it has one
  double confidence = kDeviationConfidence;
  int points = 0;       // the points of the fitted line
  bool marked = false;  // beyond the rounding limit and beyond allowedPercent (when there is one)
};

// The verdict on line `line` of `results` (the allowance at `confidence`); nothing when there is no
// deviation to judge (no line, or no bench value).
std::optional<DeviationVerdict> JudgeDeviation(const Results& results, int line,
                                               double confidence = kDeviationConfidence);

// What a marked deviation means, in words, with both figures: for a tooltip and the details
// ("Отклонение I₀ +516 % больше, чем объясняют разброс отсчётов и округление: …"). "" when the
// verdict is not marked.
std::string DeviationMarkText(const DeviationVerdict& verdict, int line);

// The marks of a report in short words, one per marked value, for the CSV's «Отметки»
// ("I₀: отклонение +516 % больше допустимых 45 %"); "" when nothing is marked.
std::string MarksText(const Results& results);

// ---- Matches ----

// The chance that two readings of rows with a spread `S` (s) hold the same stopwatch text: the
// difference of two normal readings of that spread, each rounded to the 0,01 s tick (1 for S = 0).
double ChanceOfEqualCell(double S);

// The chance that, of `cells` cell pairs each equal with chance `q`, at least `equal` are equal.
double ChanceOfEqualCells(int equal, int cells, double q);

enum class MatchStrength { None, Hint, Strong };

// The strength of a match whose expected number by chance in the group is `expected`: strong
// below 1 in 100 groups, a hint below 1 a group, else none.
MatchStrength StrengthOf(double expected);

// The strength as the summary writes it: "сильное", "подсказка" or "".
std::string StrengthWord(MatchStrength strength);

// The expectation in words an instructor reads: "случайно такое ожидается в 1 группе из 400",
// "случайно таких совпадений ожидается около 3 на группу".
std::string ExpectationText(double expected);

}  // namespace oberbeck::results
