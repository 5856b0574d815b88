// The selection cursor over a model of the grid: ten switches in one exclusive group, fifty cells.
#include "tables/grid_cursor.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace oberbeck {
namespace {

// The grid's controls: turning a switch on turns the others off and, when it was off, runs the
// cursor's flag_yClick as the switch's click handler does.
class FakeGrid : public GridControls {
 public:
  GridCursor* cursor = nullptr;
  bool on[kRows + 1] = {};
  bool sky[kRows + 1][kMeasurements + 1] = {};
  std::string text[kRows + 1][kMeasurements + 1];
  std::vector<std::tuple<int, int, bool>> colourLog;

  bool SwitchOn(int row) const override {
    Check(row, 1);
    return on[row];
  }
  void TurnSwitchOn(int row) override {
    Check(row, 1);
    if (on[row]) return;
    for (bool& s : on) s = false;
    on[row] = true;
    cursor->flag_yClick(row);
  }
  void SetCellSelected(int row, int col, bool selected) override {
    Check(row, col);
    sky[row][col] = selected;
    colourLog.emplace_back(row, col, selected);
  }
  void SetCellText(int row, int col, const std::string& t) override {
    Check(row, col);
    text[row][col] = t;
  }

 private:
  static void Check(int row, int col) {
    if (row < 1 || row > kRows || col < 1 || col > kMeasurements) {
      ADD_FAILURE() << "control (" << row << ", " << col << ") does not exist";
    }
  }
};

class Grid : public ::testing::Test {
 protected:
  Grid() : cursor(grid) { grid.cursor = &cursor; }

  void StartUp() {
    cursor.SelectFirstCell();
    grid.colourLog.clear();
  }
  // The user clicks switch k, then cell (k, col).
  void MoveTo(int k, int col) {
    grid.TurnSwitchOn(k);
    cursor.tab_tClick(k, col);
    grid.colourLog.clear();
  }
  // One switch on, the cursor in its row, and only the cursor's cell sky blue.
  void ExpectInvariants() const {
    int switches = 0;
    for (int i = 1; i <= kRows; ++i) switches += grid.on[i];
    EXPECT_EQ(switches, 1);
    EXPECT_TRUE(grid.on[cursor.CurRow]) << "cursor row " << int(cursor.CurRow) << " is off";
    for (int i = 1; i <= kRows; ++i) {
      for (int j = 1; j <= kMeasurements; ++j) {
        EXPECT_EQ(grid.sky[i][j], i == cursor.CurRow && j == cursor.CurCol) << i << ", " << j;
      }
    }
  }
  void ExpectCursor(int row, int col) const {
    EXPECT_EQ(cursor.CurRow, row);
    EXPECT_EQ(cursor.CurCol, col);
    ExpectInvariants();
  }

  FakeGrid grid;
  GridCursor cursor;
};

TEST_F(Grid, StartUpSelectsTheFirstCellOfRowOne) {
  EXPECT_EQ(cursor.CurRow, 0);
  EXPECT_EQ(cursor.CurCol, 0);
  cursor.SelectFirstCell();
  ExpectCursor(1, 1);
  // The switch's handler marks (1, 1) with nothing to restore; the explicit selection restores and
  // marks it again.
  using L = std::tuple<int, int, bool>;
  EXPECT_EQ(grid.colourLog, (std::vector<L>{L{1, 1, true}, L{1, 1, false}, L{1, 1, true}}));
}

TEST_F(Grid, ClickingACellOfASwitchedOffRowChangesNothing) {
  StartUp();
  cursor.tab_tClick(2, 3);
  cursor.tab_tClick(10, 5);
  ExpectCursor(1, 1);
  EXPECT_TRUE(grid.colourLog.empty());
  EXPECT_TRUE(grid.on[1]);
}

TEST_F(Grid, ClickingACellOfTheRowThatIsOnMovesTheMark) {
  StartUp();
  MoveTo(4, 2);
  cursor.tab_tClick(4, 3);
  ExpectCursor(4, 3);
  EXPECT_FALSE(grid.sky[4][2]);
  cursor.tab_tClick(4, 3);  // the cell already selected stays selected
  ExpectCursor(4, 3);
}

TEST_F(Grid, SwitchingAnotherRowOnSelectsItsFirstCell) {
  StartUp();
  MoveTo(2, 4);
  grid.TurnSwitchOn(7);
  EXPECT_FALSE(grid.on[2]);
  EXPECT_FALSE(grid.sky[2][4]);
  ExpectCursor(7, 1);
}

TEST_F(Grid, ClickingTheSwitchThatIsOnKeepsTheCursor) {
  StartUp();
  MoveTo(5, 4);
  grid.TurnSwitchOn(5);
  ExpectCursor(5, 4);
  EXPECT_TRUE(grid.colourLog.empty());
}

struct Walk {
  int row, col;  // the cursor before "Да"
  int nextRow, nextCol;
};

class WriteReading : public Grid, public ::testing::WithParamInterface<Walk> {};

TEST_P(WriteReading, WritesTheSelectedCellAndAdvances) {
  const Walk& w = GetParam();
  StartUp();
  MoveTo(w.row, w.col);
  cursor.WriteReading("6,31");
  EXPECT_EQ(grid.text[w.row][w.col], "6,31");
  ExpectCursor(w.nextRow, w.nextCol);
  EXPECT_EQ(grid.on[w.row], w.row == w.nextRow);
}

INSTANTIATE_TEST_SUITE_P(Table, WriteReading,
                         ::testing::Values(Walk{3, 2, 3, 3}, Walk{1, 1, 1, 2}, Walk{3, 5, 4, 1},
                                           Walk{5, 5, 6, 1}, Walk{9, 5, 10, 1}, Walk{10, 4, 10, 5},
                                           Walk{10, 5, 10, 5}));

TEST_F(Grid, FiftyReadingsFillBothTablesThenTheLastCellIsOverwritten) {
  StartUp();
  for (int n = 0; n < kRows * kMeasurements; ++n) {
    cursor.WriteReading(std::to_string(n));
    ExpectInvariants();
  }
  for (int i = 1; i <= kRows; ++i) {
    for (int j = 1; j <= kMeasurements; ++j) {
      EXPECT_EQ(grid.text[i][j], std::to_string((i - 1) * kMeasurements + j - 1)) << i << ", " << j;
    }
  }
  ExpectCursor(10, 5);
  cursor.WriteReading("7,00");
  EXPECT_EQ(grid.text[10][5], "7,00");
  ExpectCursor(10, 5);
}

TEST_F(Grid, NoReadingIsWrittenBeforeACellIsSelected) {
  cursor.WriteReading("1,00");
  EXPECT_EQ(cursor.CurRow, 0);
  EXPECT_TRUE(grid.colourLog.empty());
  for (int i = 1; i <= kRows; ++i) {
    for (int j = 1; j <= kMeasurements; ++j) EXPECT_TRUE(grid.text[i][j].empty());
  }
}

}  // namespace
}  // namespace oberbeck
