#include "tables/grid_cursor.h"

namespace oberbeck {

void GridCursor::Select_tab(std::uint8_t row, std::uint8_t col) {
  if (CurRow != 0 || CurCol != 0) controls_.SetCellSelected(CurRow, CurCol, false);
  CurRow = row;
  CurCol = col;
  controls_.SetCellSelected(CurRow, CurCol, true);
}

void GridCursor::flag_yClick(int tag) {
  Select_tab(static_cast<std::uint8_t>(tag), 1);
}

void GridCursor::tab_tClick(int tag, int col) {
  if (controls_.SwitchOn(tag))
    Select_tab(static_cast<std::uint8_t>(tag), static_cast<std::uint8_t>(col));
}

void GridCursor::SelectFirstCell() {
  // Switching row 1 on runs flag_yClick while no cell is selected yet; the explicit selection that
  // follows marks the same cell again.
  controls_.TurnSwitchOn(1);
  CurRow = 1;
  CurCol = 1;
  Select_tab(1, 1);
}

void GridCursor::WriteReading(const std::string& reading) {
  // Before the first selection there is no cell to write into.
  if (CurRow == 0 || CurCol == 0) return;
  controls_.SetCellText(CurRow, CurCol, reading);
  if (CurCol < kMeasurements) {
    Select_tab(CurRow, static_cast<std::uint8_t>(CurCol + 1));
  } else if (CurRow < kRows) {
    // The switch's flag_yClick moves the cursor to the next row's first cell.
    controls_.TurnSwitchOn(CurRow + 1);
  }
}

}  // namespace oberbeck
