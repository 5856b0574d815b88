/*
 * Turns processed results into Russian sentences: which typed inputs could not be used, what that
 * left uncomputed, and why a table has no fitted line. ExplainResults first has ExplainInputs
 * report the shared fields and then each row, next stores LineMissing's reason for each table, and
 * last builds the notes that quote those reasons. It must run after the rows, both fits,
 * benchInertia and frictionFromTable2 are filled, because missing values are recognised by their
 * empty optionals. The typed texts are used only for wording and are not parsed again.
 */
#include "results/notes.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace oberbeck::results {

namespace {

constexpr std::size_t kShownCharacters = 20;

// Grammatical gender of the subject, which sets the ending of "не задан / не задана / не задано".
enum class Gender { Masculine, Feminine, Neuter };

// Empty text counts as blank too, since the search then finds nothing.
bool Blank(std::string_view text) {
  return text.find_first_not_of(" \t") == std::string_view::npos;
}

// A typed text as the note quotes it: at most kShownCharacters characters (UTF-8), then "…".
std::string Quoted(std::string_view text) {
  std::size_t characters = 0;
  std::size_t end = 0;
  for (; end < text.size(); ++end) {
    // Continuation bytes are passed over before the count, so the cut falls on a character's first
    // byte. With 21 two-byte letters the loop stops at byte 40; with exactly 20 it reaches the end
    // and no "…" is added.
    if ((static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) continue;  // inside a character
    if (characters++ == kShownCharacters) break;
  }
  std::string quoted = "«" + std::string(text.substr(0, end));
  if (end < text.size()) quoted += "…";
  return quoted + "»";
}

// "<subject> не задан" for a blank text, "<subject> — не число («abc»)" for any other.
std::string Unusable(const std::string& subject, Gender gender, std::string_view text) {
  if (Blank(text)) {
    return subject + (gender == Gender::Masculine  ? " не задан"
                      : gender == Gender::Feminine ? " не задана"
                                                   : " не задано");
  }
  return subject + " — не число (" + Quoted(text) + ")";
}

int RowsWithReadings(const Results& results, int table) {
  return static_cast<int>(
      std::count_if(results.rows.begin(), results.rows.end(),
                    [table](const RowResult& row) { return row.table == table; }));
}

// The x of a row's point on its table's line, when the row has one.
std::optional<double> PointX(const RowResult& row) {
  // These conditions mirror those by which ProcessResults collects points for FitLine; if they
  // drift apart, LineMissing gives a wrong reason.
  if (row.table == 2) return row.eps && row.M ? row.eps : std::nullopt;
  if (row.I && row.r) return *row.r * *row.r;
  return std::nullopt;
}

// Why table `table` has no line; empty when it has one.
std::string LineMissing(const Results& results, int table) {
  // The checks below run from the broadest cause to the narrowest, so each message may assume the
  // earlier causes are ruled out.
  if (table == 2 ? results.dynamicsFit.has_value() : results.steinerFit.has_value()) return "";
  const std::string name = std::to_string(table);
  const int rows = RowsWithReadings(results, table);
  if (rows == 0) return "в таблице " + name + " нет строк с отсчётами";
  if (rows < 2) return "в таблице " + name + " меньше двух строк с отсчётами";
  std::vector<double> xs;
  for (const RowResult& row : results.rows) {
    if (row.table != table) continue;
    if (const std::optional<double> x = PointX(row)) xs.push_back(*x);
  }
  if (xs.size() < 2) {
    return table == 2 ? "в таблице 2 меньше двух строк, где вычислены ε и M"
                      : "в таблице 1 меньше двух строк, где вычислены I и r";
  }
  // The size check above makes front() valid. Equality is exact, as in FitLine; r = 0,1 and r =
  // −0,1 give the same r² and so count as one x.
  if (std::all_of(xs.begin(), xs.end(), [&](double x) { return x == xs.front(); })) {
    return table == 2 ? "у всех строк таблицы 2 одно и то же ε"
                      : "у всех строк таблицы 1 одно и то же r²";
  }
  // Reached when there are two different x but FitLine still returned nothing.
  return "её значения не получаются конечными числами";
}

// What the check does without r, m or h: the marks a reader sees then are of this kind only.
constexpr std::string_view kOnlySign =
    "отсчёты не сверены с путём h (отмечены только нулевые и отрицательные)";

void ExplainInputs(const ReportTexts& texts, Results& results) {
  const bool table1 = RowsWithReadings(results, 1) > 0;
  const bool table2 = RowsWithReadings(results, 2) > 0;
  std::vector<std::string>& notes = results.notes;
  // h is the same in every row.
  const bool hKnown = !results.rows.empty() && results.rows.front().h.has_value();
  const bool hPositive = hKnown && *results.rows.front().h > 0.0;
  if ((table1 || table2) && !hKnown) {
    notes.push_back(Unusable("Путь h в «Примечании»", Gender::Masculine, texts.Hfield) +
                    ": a, ε, M и I не вычислены, " + std::string(kOnlySign) + ".");
  } else if ((table1 || table2) && !hPositive) {
    // A zero or negative h is still a number, so the path check can run; hence no kOnlySign here.
    notes.push_back("Путь h в «Примечании» не больше нуля: a, ε, M и I не вычислены.");
  }
  if (table1 && !results.rows.front().m) {  // table 1's rows come first
    notes.push_back(Unusable("Масса m в «Примечании»", Gender::Feminine, texts.Mfield) +
                    ": в таблице 1 M и I не вычислены, " + std::string(kOnlySign) + ".");
  }
  // benchInertia is derived from this r alone, so its absence stands for an unusable field. The
  // first row cannot be asked, as it may belong to table 1.
  if (table2 && !results.benchInertia) {
    notes.push_back(
        Unusable("Расстояние r в «Примечании»", Gender::Neuter, texts.Rfield) +
        ": отсчёты таблицы 2 не сверены с путём h (отмечены только нулевые и отрицательные), I "
        "не сравнивается с установкой.");
  }
  for (const RowResult& row : results.rows) {
    const std::string where =
        "Таблица " + std::to_string(row.table) + ", строка " + std::to_string(row.row) + ": ";
    if (row.table == 1 && !row.r) {
      notes.push_back(where + Unusable("r", Gender::Neuter, row.paramText) +
                      " — строка не входит в прямую I(r²), её " + std::string(kOnlySign) + ".");
    } else if (row.table == 2 && !row.m) {
      notes.push_back(where + Unusable("m", Gender::Feminine, row.paramText) +
                      " — M не вычислен, строка не входит в прямую M(ε), её " +
                      std::string(kOnlySign) + ".");
    }
    // Skipped unless h is positive, because the notes on h already say these values are missing
    // for all rows.
    if (hPositive && !(row.tMean > 0.0)) {
      notes.push_back(where + "среднее время не больше нуля — a, ε и M не вычислены.");
    }
  }
}

}  // namespace

void ExplainResults(const ReportTexts& texts, Results& results) {
  // Makes a repeated call replace the notes instead of appending to them.
  results.notes.clear();
  ExplainInputs(texts, results);
  results.dynamicsFitMissing = LineMissing(results, 2);
  results.steinerFitMissing = LineMissing(results, 1);
  const bool anyI = std::any_of(results.rows.begin(), results.rows.end(),
                                [](const RowResult& row) { return row.I.has_value(); });
  if (!results.frictionFromTable2 && anyI) {
    results.notes.push_back(
        "I в таблице 1 вычислен при Mтр = 0: для момента сил трения нужна таблица 2, а прямая "
        "M(ε) по ней не проведена — " +
        results.dynamicsFitMissing + ".");
  } else if (!results.dynamicsFit && RowsWithReadings(results, 2) > 0) {
    results.notes.push_back("Прямая M(ε) по таблице 2 не проведена: " + results.dynamicsFitMissing +
                            ".");
  }
  // Independent of the branch above, so both lines can be reported; a table without readings gets
  // no note here.
  if (!results.steinerFit && RowsWithReadings(results, 1) > 0) {
    results.notes.push_back("Прямая I(r²) по таблице 1 не проведена: " + results.steinerFitMissing +
                            ".");
  }
}

}  // namespace oberbeck::results
