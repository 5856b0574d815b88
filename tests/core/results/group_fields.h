#pragma once
// A report's line of a group's summary as the CSV writes its fields, for the tests of the summary
// and of its files.

#include <cstddef>
#include <string>
#include <vector>

#include "results/csv.h"
#include "results/group_csv.h"
#include "results/group_summary.h"

namespace oberbeck::results {

// Report `index`'s line as its CSV fields.
inline std::vector<std::string> CsvFields(const std::vector<ReportSummary>& group,
                                          std::size_t index) {
  std::vector<std::string> fields;
  for (const GroupCell& cell : GroupLine(group, index)) fields.push_back(CsvField(cell.text));
  return fields;
}

}  // namespace oberbeck::results
