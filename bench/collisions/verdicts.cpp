// How the group summary's two judgements treat honest students, and whether they still find
// copies: the proof behind the confidence of the deviation mark (results/verdicts.h,
// kDeviationConfidence) and behind the match strengths.
//
// Honest groups of 25 students (bench/collisions/honest_model.h) at spreads of pressing «Стоп» of
// 0,02 / 0,03 / 0,05 / 0,10 s, on time or each 0,03 s late, at h = 0,30 and 0,40 m, every student
// with the program's defaults. For each: the reports with a marked deviation (any of the four
// values), the groups with an honest pair called «сильное», the honest «подсказка» pairs a group
// has; then two copies planted in every group (a whole row, and a row with four of five cells)
// and how often each is still called «сильное», or coloured at all («сильное» or «подсказка»).
//
// Usage: oberbeck_verdicts [groups [--calibrate]]   (default 400 groups per line)
// With --calibrate, the share of honest reports marked at other confidences as well.

#include "results/verdicts.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "honest_model.h"
#include "results/columns.h"
#include "results/group_summary.h"

namespace {

using namespace oberbeck;
using namespace oberbeck::honest;
using results::MatchStrength;

constexpr int kGroupSize = 25;

bool Marked(const results::Results& r, double confidence) {
  for (int line = 0; line < results::fit_line::kCount; ++line) {
    const auto verdict = results::JudgeDeviation(r, line, confidence);
    if (verdict && verdict->marked) return true;
  }
  return false;
}

// The strength the summary gives the match of report `a`'s row `index` (0..9) with report `b`'s
// same row; None when it is not listed.
MatchStrength Found(const std::vector<results::ReportSummary>& group, std::size_t a, std::size_t b,
                    std::size_t index) {
  const int table = index < 5 ? 1 : 2;
  const int row = static_cast<int>(index % 5) + 1;
  for (const results::CopiedRow& copy : group[a].copies)
    if (copy.other == b && copy.table == table && copy.row == row && copy.otherRow == row)
      return copy.strength;
  return MatchStrength::None;
}

bool Listed(const std::vector<results::ReportSummary>& group, std::size_t a, std::size_t b,
            std::size_t index) {
  const int row = static_cast<int>(index % 5) + 1;
  for (const results::CopiedRow& copy : group[a].copies)
    if (copy.other == b && copy.table == (index < 5 ? 1 : 2) && copy.row == row) return true;
  return false;
}

// A number as the docs print it: a decimal comma.
std::string Comma(std::string text) {
  for (char& c : text)
    if (c == '.') c = ',';
  return text;
}

// A share in per cent: "0", "0,04 %", "0,9 %", "28 %".
std::string Percent(double share) {
  char text[32];
  const char* format = share == 0.0    ? "0"
                       : share < 0.001 ? "%.2f %%"
                       : share < 0.1   ? "%.1f %%"
                                       : "%.0f %%";
  std::snprintf(text, sizeof text, format, share * 100.0);
  return Comma(text);
}

}  // namespace

int main(int argc, char** argv) {
  const int groups = argc > 1 ? std::atoi(argv[1]) : 400;
  const bool calibrate = argc > 2 && std::strcmp(argv[2], "--calibrate") == 0;
  const double confidences[] = {0.99, 0.999, 0.9995, 0.9999};
  std::printf("%d groups of %d per line (%d reports); deviation confidence %.4g\n\n", groups,
              kGroupSize, groups * kGroupSize, results::kDeviationConfidence);
  std::printf(
      "| h, м | σ, с | опоздание, с | отчётов с отметкой | групп с честным «сильное» | "
      "честных «подсказок» на группу | целая строка: «сильное» / окрашена | 4 из 5: «сильное» / "
      "окрашена |%s\n",
      calibrate ? " отмечено при 99 / 99,9 / 99,95 / 99,99 % |" : "");
  std::printf("|---|---|---|---|---|---|---|---|%s\n", calibrate ? "---|" : "");
  for (const char* h : {"0,30", "0,40"}) {
    const Grid grid = DefaultGrid(h);
    const std::vector<RowRun> rows = RunGrid(grid);
    for (const double delay : {0.0, 0.03}) {
      for (const double sigma : {0.02, 0.03, 0.05, 0.10}) {
        std::vector<std::vector<double>> distributions;
        for (const RowRun& row : rows)
          distributions.push_back(ReadingDistribution(row, sigma, delay));
        std::mt19937_64 random(20261218);
        long long reports = 0, marked = 0, strongGroups = 0, hints = 0;
        long long wholeStrong = 0, wholeListed = 0, fourStrong = 0, fourListed = 0;
        long long wholeAlways = 0;  // listed at all (five equal cells are always at least three)
        std::vector<long long> markedAt(std::size(confidences), 0);
        std::vector<long long> markedLine(results::fit_line::kCount, 0);
        for (int g = 0; g < groups; ++g) {
          std::vector<results::ReportSummary> group;
          for (int s = 0; s < kGroupSize; ++s) {
            std::string name = std::to_string(s);
            name.insert(0, 1, 's');
            group.push_back(
                results::SummariseReport(name, DrawReport(grid, rows, distributions, random)));
            ++reports;
            if (Marked(group.back().results, results::kDeviationConfidence)) ++marked;
            if (calibrate) {
              for (int line = 0; line < results::fit_line::kCount; ++line) {
                const auto verdict = results::JudgeDeviation(group.back().results, line);
                if (verdict && verdict->marked) ++markedLine[static_cast<std::size_t>(line)];
              }
              for (std::size_t c = 0; c < std::size(confidences); ++c)
                if (Marked(group.back().results, confidences[c])) ++markedAt[c];
            }
          }
          results::FindCopiedRows(group);
          bool strong = false;
          for (std::size_t s = 0; s < group.size(); ++s) {
            for (const results::CopiedRow& copy : group[s].copies) {
              if (copy.other < s) continue;  // each pair once
              strong = strong || copy.strength == MatchStrength::Strong;
              hints += copy.strength == MatchStrength::Hint ? 1 : 0;
            }
          }
          strongGroups += strong ? 1 : 0;
          // Planted: report 1 copies a whole row of report 0; report 3 copies four cells of a row
          // of report 2, keeping its own reading in the fifth.
          std::uniform_int_distribution<std::size_t> anyRow(0, 9), anyCell(0, 4);
          const std::size_t whole = anyRow(random);
          const std::size_t four = anyRow(random);
          const std::size_t own = anyCell(random);
          group[1].texts.Cell[whole] = group[0].texts.Cell[whole];
          const std::string kept = group[3].texts.Cell[four][own];
          group[3].texts.Cell[four] = group[2].texts.Cell[four];
          group[3].texts.Cell[four][own] = kept;
          results::FindCopiedRows(group);
          wholeStrong += Found(group, 1, 0, whole) == MatchStrength::Strong ? 1 : 0;
          wholeListed += Found(group, 1, 0, whole) != MatchStrength::None ? 1 : 0;
          wholeAlways += Listed(group, 1, 0, whole) ? 1 : 0;
          fourStrong += Found(group, 3, 2, four) == MatchStrength::Strong ? 1 : 0;
          fourListed += Found(group, 3, 2, four) != MatchStrength::None ? 1 : 0;
        }
        const double n = groups;
        std::string calibration;
        if (calibrate) {
          for (std::size_t c = 0; c < std::size(confidences); ++c) {
            calibration.append(c ? " / " : " ");
            calibration.append(
                Percent(static_cast<double>(markedAt[c]) / static_cast<double>(reports)));
          }
          calibration += " | by line:";
          for (const long long count : markedLine)
            calibration.append(" ").append(
                Percent(static_cast<double>(count) / static_cast<double>(reports)));
        }
        char figures[64];
        std::snprintf(figures, sizeof figures, "%.2f | %.2f", sigma, delay);
        char hintText[32];
        std::snprintf(hintText, sizeof hintText, "%.2f", static_cast<double>(hints) / n);
        std::printf("| %s | %s | %s | %s | %s | %s / %s | %s / %s |%s\n", h, Comma(figures).c_str(),
                    Percent(static_cast<double>(marked) / static_cast<double>(reports)).c_str(),
                    Percent(strongGroups / n).c_str(), Comma(hintText).c_str(),
                    Percent(wholeStrong / n).c_str(), Percent(wholeListed / n).c_str(),
                    Percent(fourStrong / n).c_str(), Percent(fourListed / n).c_str(),
                    calibration.c_str());
        if (wholeAlways != groups)
          std::printf("  (a whole row copied was not listed in some group)\n");
        std::fflush(stdout);
      }
    }
  }
  return 0;
}
