// The group summary's judgements: a deviation marked only beyond both the rounding and the fit's
// own uncertainty, and a match's strength from the chance of it in the group.
#include "results/verdicts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "honest_report.h"
#include "results/columns.h"
#include "results/group_csv.h"
#include "results/group_summary.h"

namespace oberbeck::results {
namespace {

using testing_reports::Honest;

// ---- Student's coefficient ----

struct QuantileCase {
  double confidence;
  int freedom;
  double t;  // from the printed tables
};

class Student : public testing::TestWithParam<QuantileCase> {};

TEST_P(Student, AsThePrintedTables) {
  const QuantileCase& c = GetParam();
  EXPECT_NEAR(StudentQuantile(c.confidence, c.freedom), c.t, 0.005 * c.t);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, Student,
    testing::Values(QuantileCase{0.95, 1, 12.706}, QuantileCase{0.95, 2, 4.303},
                    QuantileCase{0.95, 3, 3.182}, QuantileCase{0.95, 4, 2.776},
                    QuantileCase{0.99, 3, 5.841}, QuantileCase{0.999, 1, 636.6},
                    QuantileCase{0.999, 3, 12.92}, QuantileCase{0.9, 10, 1.812},
                    QuantileCase{0.999, 7, 5.408}, QuantileCase{0.9999, 2, 99.99},
                    QuantileCase{0.9999, 3, 28.00}));

// ---- Deviations ----

// Results with one fitted value: I of table 2 (rounding limit 1,6 %) or I₀ of table 1 (3,9 %).
Results OneFit(int line, int points, double deviationPercent, std::optional<double> error) {
  Results r;
  LineFit fit;
  fit.points = points;
  Comparison comparison;
  comparison.bench = 0.01;
  comparison.fitted.value = 0.01 * (1.0 + deviationPercent / 100.0);
  comparison.fitted.error = error;
  comparison.deviationPercent = deviationPercent;
  if (line == fit_line::kInertia) {
    r.dynamicsFit = fit;
    r.inertia = comparison;
  } else {
    r.steinerFit = fit;
    r.inertia0 = comparison;
  }
  return r;
}

struct DeviationCase {
  const char* name;
  int line;
  int points;
  double deviationPercent;
  std::optional<double> error;  // the fit's standard error (bench value 0,01)
  bool marked;
  std::optional<double> allowedPercent;
};

class Deviation : public testing::TestWithParam<DeviationCase> {};

TEST_P(Deviation, IsMarkedOnlyBeyondRoundingAndTheFitsUncertainty) {
  const DeviationCase& c = GetParam();
  const Results r = OneFit(c.line, c.points, c.deviationPercent, c.error);
  const std::optional<DeviationVerdict> verdict = JudgeDeviation(r, c.line);
  ASSERT_TRUE(verdict);
  EXPECT_EQ(verdict->marked, c.marked);
  EXPECT_EQ(verdict->allowedPercent.has_value(), c.allowedPercent.has_value());
  if (c.allowedPercent && verdict->allowedPercent) {
    EXPECT_NEAR(*verdict->allowedPercent, *c.allowedPercent, 0.01 * *c.allowedPercent);
  }
  const std::string text = DeviationMarkText(*verdict, c.line);
  const std::string marks = MarksText(r);
  if (!c.marked) {
    EXPECT_EQ(text, "");
    EXPECT_EQ(marks, "");
    return;
  }
  // Both figures, and what the mark means.
  EXPECT_NE(text.find(c.line == fit_line::kInertia ? "до 1,6 %" : "до 3,9 %"), std::string::npos)
      << text;
  EXPECT_NE(text.find("повод посмотреть"), std::string::npos) << text;
  if (c.allowedPercent) {
    EXPECT_NE(text.find("больше, чем объясняют разброс отсчётов и округление"), std::string::npos);
    EXPECT_NE(text.find("Стьюдента 28 для 99,99 % и 5 точек"), std::string::npos) << text;
  } else {
    EXPECT_NE(text.find("только по округлению"), std::string::npos) << text;
    EXPECT_NE(marks.find("(только округление)"), std::string::npos) << marks;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Deviation,
    testing::Values(
        // Within the rounding: never marked, however small the error.
        DeviationCase{"WithinRounding", fit_line::kInertia, 5, 1.5, 1e-7, false, 0.028},
        // Beyond the rounding, and far beyond the fit's own allowance (t = 28,0 × 0,1 %).
        DeviationCase{"BeyondBoth", fit_line::kInertia, 5, 5.0, 1e-5, true, 2.80},
        DeviationCase{"BeyondBothBelow", fit_line::kInertia0, 5, -20.0, 1e-5, true, 2.80},
        // Beyond the rounding, but a sloppy student's wide fit explains it: not marked.
        DeviationCase{"ExplainedBySpread", fit_line::kInertia, 5, 5.0, 1e-4, false, 28.0},
        DeviationCase{"JustExplained", fit_line::kInertia0, 5, 27.9, 1e-4, false, 28.0},
        DeviationCase{"JustBeyond", fit_line::kInertia0, 5, 28.1, 1e-4, true, 28.0},
        // Four points: t = 100 for 99,99 % and 2 freedoms.
        DeviationCase{"FourPoints", fit_line::kInertia, 4, 90.0, 1e-4, false, 99.99},
        // Two points have no standard error: the rounding limit alone.
        DeviationCase{"TwoPoints", fit_line::kInertia, 2, 1.7, std::nullopt, true, std::nullopt},
        DeviationCase{"TwoPointsWithin", fit_line::kInertia0, 2, 3.8, std::nullopt, false,
                      std::nullopt}),
    [](const testing::TestParamInfo<DeviationCase>& info) { return info.param.name; });

TEST(DeviationMark, NothingToJudgeWithoutALineAndAnHonestReportIsNotMarked) {
  EXPECT_FALSE(JudgeDeviation(Results{}, fit_line::kFourM0));
  const Results honest = ProcessResults(Honest(0));
  for (int line = 0; line < fit_line::kCount; ++line) {
    const std::optional<DeviationVerdict> verdict = JudgeDeviation(honest, line);
    ASSERT_TRUE(verdict) << line;
    EXPECT_FALSE(verdict->marked) << line;
  }
  EXPECT_EQ(MarksText(honest), "");
}

// Every I of table 1 takes table 2's Mтр: its uncertainty widens the allowance of 4m₀ and I₀, and
// only theirs.
TEST(DeviationMark, Table1CarriesTheUncertaintyOfTable2sFriction) {
  ReportTexts t = Honest(0);
  t.Cell[6] = {"4,00", "4,10", "4,20", "4,30", "4,40"};  // table 2 scattered: Mтр uncertain
  Results r = ProcessResults(t);
  ASSERT_TRUE(r.friction && r.friction->fitted.error && r.frictionFromTable2);
  std::vector<double> withFriction;
  for (int line = 0; line < fit_line::kCount; ++line)
    withFriction.push_back(*JudgeDeviation(r, line)->allowedPercent);
  r.friction->fitted.error.reset();
  for (const int line : {fit_line::kInertia, fit_line::kFourM0, fit_line::kInertia0}) {
    const double alone = *JudgeDeviation(r, line)->allowedPercent;
    if (line >= fit_line::kFourM0)
      EXPECT_GT(withFriction[static_cast<std::size_t>(line)], 1.5 * alone) << line;
    else
      EXPECT_EQ(withFriction[static_cast<std::size_t>(line)], alone) << line;
  }
}

TEST(DeviationMark, TheCsvNamesEachMarkedValueOfTheLine) {
  ReportTexts t = Honest(0);
  t.Mfield = "0,2";  // table 1's M and so I are twice what the bench gave: 4m₀ and I₀ far off
  const std::vector<ReportSummary> group = {SummariseReport("x.html", t)};
  const std::string marks = GroupLine(group, 0)[group_column::kMarks].text;
  EXPECT_EQ(marks.substr(0, marks.find(':')), "4m₀") << marks;
  EXPECT_NE(marks.find("; I₀: отклонение +"), std::string::npos) << marks;
  EXPECT_EQ(marks.find("Mтр"), std::string::npos) << marks;
}

// ---- Matches ----

// The chance that two rounded readings of spread S are equal, summed tick by tick over a uniform
// phase of the true time within its tick: the independent way of the same figure.
double EqualByTicks(double S) {
  double sum = 0.0;
  constexpr int kPhases = 200;
  for (int f = 0; f < kPhases; ++f) {
    const double phase = (f + 0.5) / kPhases;
    for (int k = -200; k <= 200; ++k) {
      const double from = (k - phase) * 0.01 / S;
      const double to = (k + 1 - phase) * 0.01 / S;
      const double p = 0.5 * (std::erf(to / std::sqrt(2.0)) - std::erf(from / std::sqrt(2.0)));
      sum += p * p;
    }
  }
  return sum / kPhases;
}

TEST(MatchChance, OfOneCellFollowsTheSpreadAndTheTick) {
  EXPECT_EQ(ChanceOfEqualCell(0.0), 1.0);
  for (const double S : {0.003, 0.01, 0.02, 0.05, 0.1, 0.3})
    EXPECT_NEAR(ChanceOfEqualCell(S), EqualByTicks(S), 0.01 * EqualByTicks(S)) << S;
  // Wide spreads: the tick over 2·√π·S.
  EXPECT_NEAR(ChanceOfEqualCell(0.5), 0.01 / (2.0 * std::sqrt(M_PI) * 0.5), 1e-4);
}

TEST(MatchChance, OfSeveralCellsIsTheBinomialTail) {
  EXPECT_DOUBLE_EQ(ChanceOfEqualCells(5, 5, 0.2), std::pow(0.2, 5));
  EXPECT_DOUBLE_EQ(ChanceOfEqualCells(4, 5, 0.2), 5 * std::pow(0.2, 4) * 0.8 + std::pow(0.2, 5));
  EXPECT_DOUBLE_EQ(ChanceOfEqualCells(3, 5, 1.0), 1.0);
  EXPECT_DOUBLE_EQ(ChanceOfEqualCells(4, 3, 0.5), 0.0);  // four cells of three filled
}

struct StrengthCase {
  double expected;
  MatchStrength strength;
  const char* words;
};

class Strength : public testing::TestWithParam<StrengthCase> {};

TEST_P(Strength, AndItsWords) {
  const StrengthCase& c = GetParam();
  EXPECT_EQ(StrengthOf(c.expected), c.strength);
  EXPECT_EQ(ExpectationText(c.expected), c.words);
}

INSTANTIATE_TEST_SUITE_P(
    Thresholds, Strength,
    testing::Values(
        StrengthCase{1.0 / 400, MatchStrength::Strong,
                     "случайно такое ожидается в 1 группе из 400"},
        StrengthCase{0.0099, MatchStrength::Strong, "случайно такое ожидается в 1 группе из 100"},
        StrengthCase{0.01, MatchStrength::Hint, "случайно такое ожидается в 1 группе из 100"},
        StrengthCase{8.3e-5, MatchStrength::Strong,
                     "случайно такое ожидается в 1 группе из 12\u00a0000"},
        StrengthCase{0.3, MatchStrength::Hint, "случайно такое ожидается в 1 группе из 3"},
        StrengthCase{0.9, MatchStrength::Hint, "случайно такое ожидается почти в каждой группе"},
        StrengthCase{1.0, MatchStrength::None,
                     "случайно таких совпадений ожидается около 1 на группу"},
        StrengthCase{3.24, MatchStrength::None,
                     "случайно таких совпадений ожидается около 3,2 на группу"}));

// A report as Honest's whose rows have a spread of `ticks` hundredths: readings base − 2·ticks …
// base + 2·ticks, base `shift` hundredths after the bench's time.
ReportTexts Spread(int ticks, int shift) {
  ReportTexts t = Honest(0);
  const double values[] = {0.05, 0.1, 0.15, 0.2, 0.25};
  for (std::size_t i = 0; i < 10; ++i) {
    const long long base = i < 5 ? testing_reports::BenchTick(values[i], 0.1, 0.4)
                                 : testing_reports::BenchTick(0.15, values[i % 5], 0.4);
    for (std::size_t j = 0; j < 5; ++j)
      t.Cell[i][j] =
          testing_reports::Hundredths(base + shift + ticks * (static_cast<long long>(j) - 2));
  }
  return t;
}

struct GroupMatchCase {
  const char* name;
  int ticks;        // the rows' spread: readings this many hundredths apart
  int groupSize;    // reports in the group (the others share nothing)
  int cellsCopied;  // of report 0's table 1 row 1 into report 1's
  MatchStrength strength;
};

class GroupMatch : public testing::TestWithParam<GroupMatchCase> {};

TEST_P(GroupMatch, StrengthFollowsTheSpreadAndTheGroup) {
  const GroupMatchCase& c = GetParam();
  std::vector<ReportSummary> group;
  for (int s = 0; s < c.groupSize; ++s)
    group.push_back(SummariseReport("s" + std::to_string(s) + ".html", Spread(c.ticks, 7 * s)));
  // Report 1's row takes report 0's cells; its other cells are a tick off report 0's, so that the
  // row keeps the spread it had.
  const long long base = testing_reports::BenchTick(0.05, 0.1, 0.4);
  for (int k = 0; k < 5; ++k) {
    group[1].texts.Cell[0][static_cast<std::size_t>(k)] =
        testing_reports::Hundredths(base + c.ticks * (k - 2) + (k < c.cellsCopied ? 0 : 1));
  }
  FindCopiedRows(group);
  const int pairs = c.groupSize * (c.groupSize - 1) / 2 * 10;
  EXPECT_EQ(group[0].rowPairsCompared, pairs);
  ASSERT_EQ(group[0].copies.size(), 1u);
  const CopiedRow& copy = group[0].copies[0];
  EXPECT_EQ(copy.sameCells, c.cellsCopied);
  EXPECT_EQ(copy.strength, c.strength) << copy.expected;
  EXPECT_EQ(group[1].copies[0].strength, c.strength);
  EXPECT_DOUBLE_EQ(copy.expected, group[1].copies[0].expected);
  const std::string text = MatchesText(group, 0);
  const std::string word = StrengthWord(c.strength);
  EXPECT_EQ(text, "табл. 1, строка 1 = s1.html: табл. 1, строка 1, " +
                      std::to_string(c.cellsCopied) + " из 5" + (word.empty() ? "" : ", " + word));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GroupMatch,
    testing::Values(
        // A careless row (S ≈ 0,16 s): even three equal cells are strong.
        GroupMatchCase{"WideRowThreeCells", 10, 3, 3, MatchStrength::Strong},
        // Consecutive ticks (S ≈ 0,016 s): five of five strong in a small group, four a hint,
        // three nothing.
        GroupMatchCase{"NarrowRowFive", 1, 3, 5, MatchStrength::Strong},
        GroupMatchCase{"NarrowRowFour", 1, 3, 4, MatchStrength::Hint},
        GroupMatchCase{"NarrowRowThree", 1, 4, 3, MatchStrength::None},
        // A group of 25 compares 3000 row pairs: four of five of a careful student is only a hint.
        GroupMatchCase{"NarrowRowFourInALargeGroup", 1, 25, 4, MatchStrength::None},
        GroupMatchCase{"MiddleRowFourInALargeGroup", 3, 25, 4, MatchStrength::Hint},
        GroupMatchCase{"WideRowFourInALargeGroup", 10, 25, 4, MatchStrength::Strong}),
    [](const testing::TestParamInfo<GroupMatchCase>& info) { return info.param.name; });

TEST(Matches, TheStrongestFirstAndIdenticalFilesOnce) {
  std::vector<ReportSummary> group = {
      SummariseReport("a.html", Spread(1, 0)), SummariseReport("b.html", Spread(1, 7)),
      SummariseReport("c.html", Spread(1, 0)), SummariseReport("d.html", Spread(1, 14))};
  // b: table 1 row 2 takes three of a's cells (nothing), table 2 row 5 all five (strong).
  for (int k = 0; k < 3; ++k) group[1].texts.Cell[1][k] = group[0].texts.Cell[1][k];
  group[1].texts.Cell[9] = group[0].texts.Cell[9];
  FindCopiedRows(group);
  // a and c hold the same texts: named once, before the rows shared with b.
  EXPECT_EQ(group[0].sameTexts, std::vector<std::size_t>{2});
  EXPECT_EQ(group[0].copies.size(), 12u);
  EXPECT_EQ(MatchesText(group, 0),
            "c.html: файлы одинаковы, сильное; "
            "табл. 2, строка 5 = b.html: табл. 2, строка 5, 5 из 5, сильное; "
            "табл. 1, строка 2 = b.html: табл. 1, строка 2, 3 из 5, подсказка");
  EXPECT_EQ(MatchesText(group, 3), "");
  // The summary's own listing keeps the order of the other report, then the row.
  EXPECT_EQ(CopiesText(group, 1).rfind("табл. 1, строка 2 = a.html", 0), 0u);
}

}  // namespace
}  // namespace oberbeck::results
