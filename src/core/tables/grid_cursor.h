#pragma once
// The selection cursor of the two measurement tables: rows 1..10 (table 1 holds rows 1..5, table 2
// rows 6..10), five result cells per row. Exactly one row switch is on and the selected cell, shown
// sky blue, lies in that row.

#include <cstdint>
#include <string>

#include "tables/grid_shape.h"

namespace oberbeck {

// What the cursor needs of the grid's controls.
class GridControls {
 public:
  virtual ~GridControls() = default;
  virtual bool SwitchOn(int row) const = 0;
  // Turns the row's switch on; the group turns the others off, and a switch that changes from off
  // to on runs flag_yClick (as a click on it would).
  virtual void TurnSwitchOn(int row) = 0;
  // clSkyBlue when selected, clWindow otherwise.
  virtual void SetCellSelected(int row, int col, bool selected) = 0;
  virtual void SetCellText(int row, int col, const std::string& text) = 0;
};

class GridCursor {
 public:
  explicit GridCursor(GridControls& controls) : controls_(controls) {}

  // Moves the cursor: restores the old cell (if any) to the window colour, marks the new one.
  // Checks no range.
  void Select_tab(std::uint8_t row, std::uint8_t col);

  // A switch changed from off to on: its row's first cell becomes the selected cell.
  void flag_yClick(int tag);

  // A click on cell (tag, col): selects it when its row is on, otherwise changes nothing.
  void tab_tClick(int tag, int col);

  // The end of FormCreate: row 1 on, cell (1, 1) selected.
  void SelectFirstCell();

  // "Да" in the confirmation dialog: writes the reading into the selected cell and advances the
  // cursor along the row, then to the first cell of the next row (switching it on); stays on the
  // last cell of row 10.
  void WriteReading(const std::string& reading);

  std::uint8_t CurRow = 0;
  std::uint8_t CurCol = 0;

 private:
  GridControls& controls_;
};

}  // namespace oberbeck
