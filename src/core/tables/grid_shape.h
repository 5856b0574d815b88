#pragma once
// The shape of the measurement grid, for every module that goes through it: two tables of five
// rows, five readings a row. Rows are numbered 1..10 through both tables (table 1 holds rows 1..5,
// table 2 rows 6..10) and readings 1..5 within a row.

namespace oberbeck {

inline constexpr int kTables = 2;
inline constexpr int kRowsPerTable = 5;
inline constexpr int kRows = kTables * kRowsPerTable;
inline constexpr int kMeasurements = 5;  // readings a row

// The table (1 or 2) that row 1..10 belongs to.
constexpr int TableOfRow(int row) {
  return (row - 1) / kRowsPerTable + 1;
}

// The row's number within its table, 1..5: table 2 numbers its rows from 1 again.
constexpr int RowInTable(int row) {
  return (row - 1) % kRowsPerTable + 1;
}

}  // namespace oberbeck
