#pragma once
// What the processing window says about the results besides the numbers: which input is not set or
// not a number where a row with readings needs it, and why a line is missing. Russian sentences.

#include "report/report.h"
#include "results/results.h"

namespace oberbeck::results {

// Fills results.notes, results.dynamicsFitMissing and results.steinerFitMissing from the texts the
// results were computed from. Only inputs that rows with readings use are named: the note's h for
// every row, the note's m for table 1's rows and its r for table 2's rows, each row's own r
// (table 1) or m (table 2).
void ExplainResults(const ReportTexts& texts, Results& results);

}  // namespace oberbeck::results
