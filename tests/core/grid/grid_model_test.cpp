// The grid's texts: where each text lands, who hears of a change, and what counts as unsaved.
#include "grid/grid_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace oberbeck {
namespace {

// Each test gets a new fixture. The listener is attached after the model is built, so `heard`
// holds only what the test itself causes.
class GridModelTest : public ::testing::Test {
 protected:
  GridModelTest() {
    model.OnChanged = [this](int k) { heard.push_back(k); };
  }

  GridModel model;
  std::vector<int> heard;
};

// Rows and columns count from 1 here, as in ParamIndex and CellIndex, unlike the arrays in
// ReportTexts.
TEST_F(GridModelTest, StartsEmptyWithTheNoteFilledAndNothingToLose) {
  for (int row = 1; row <= kRows; ++row) {
    EXPECT_EQ(model.Param(row), "") << row;
    for (int col = 1; col <= kMeasurements; ++col) EXPECT_EQ(model.Cell(row, col), "") << row;
  }
  EXPECT_EQ(model.H(), "0,40");
  EXPECT_EQ(model.M(), "0,050");
  EXPECT_EQ(model.R(), "0,17");
  EXPECT_FALSE(model.ChangedSinceSave());
}

// Each kind of place, at the ends of its range: the text lands in the report's field for it.
struct Place {
  const char* name;
  int k;
  // Points at the field inside a given ReportTexts, so a test can write the expected text without
  // going through the model's index.
  std::string* (*field)(ReportTexts&);
};

// The array positions are spelled out by hand to check the index arithmetic independently: row 7,
// column 3 must be Cell[6][2].
const Place kPlaces[] = {
    {"param 1", GridModel::ParamIndex(1), [](ReportTexts& t) { return &t.Param[0]; }},
    {"param 10", GridModel::ParamIndex(10), [](ReportTexts& t) { return &t.Param[9]; }},
    {"cell 1,1", GridModel::CellIndex(1, 1), [](ReportTexts& t) { return &t.Cell[0][0]; }},
    {"cell 5,5", GridModel::CellIndex(5, 5), [](ReportTexts& t) { return &t.Cell[4][4]; }},
    {"cell 6,1", GridModel::CellIndex(6, 1), [](ReportTexts& t) { return &t.Cell[5][0]; }},
    {"cell 7,3", GridModel::CellIndex(7, 3), [](ReportTexts& t) { return &t.Cell[6][2]; }},
    {"cell 10,5", GridModel::CellIndex(10, 5), [](ReportTexts& t) { return &t.Cell[9][4]; }},
    {"h", GridModel::kH, [](ReportTexts& t) { return &t.Hfield; }},
    {"m", GridModel::kM, [](ReportTexts& t) { return &t.Mfield; }},
    {"r", GridModel::kR, [](ReportTexts& t) { return &t.Rfield; }},
};

TEST_F(GridModelTest, ATextLandsInItsPlaceAndIsHeardOnce) {
  for (const Place& place : kPlaces) {
    // A new model for each place, so a text left by an earlier place cannot hide a wrong landing.
    GridModel fresh;
    std::vector<int> seen;
    fresh.OnChanged = [&](int k) {
      seen.push_back(k);
      EXPECT_EQ(fresh.Text(k), "4,39") << place.name << ": heard before the text is in place";
    };
    EXPECT_TRUE(fresh.SetText(place.k, "4,39")) << place.name;
    // Start-up texts with one field changed. Comparing every index with them also catches a text
    // that lands in a second place.
    ReportTexts expected = GridModel().Texts();
    *place.field(expected) = "4,39";
    for (int k = 0; k < GridModel::kCount; ++k)
      EXPECT_EQ(fresh.Text(k), ReportTextAt(expected, k)) << place.name << ", text " << k;
    EXPECT_EQ(seen, std::vector<int>{place.k}) << place.name;
    EXPECT_TRUE(fresh.ChangedSinceSave()) << place.name;
  }
  // 10 parameters, 10 rows of 5 cells and the three single fields: 10 + 50 + 3 = 63.
  EXPECT_EQ(GridModel::kCount, 63);
}

TEST_F(GridModelTest, TheSameTextAgainIsNoChange) {
  EXPECT_FALSE(model.SetText(GridModel::kH, "0,40"));
  EXPECT_FALSE(model.SetText(GridModel::CellIndex(3, 2), ""));
  EXPECT_TRUE(heard.empty());
  EXPECT_FALSE(model.ChangedSinceSave());
}

// The two notions differ: a listener hears each departure from the current text, so it hears
// twice, while ChangedSinceSave compares with the saved texts. The comparison is of text, so the
// way back is "0,050" with its last zero.
TEST_F(GridModelTest, AChangeTypedBackIsNothingToLose) {
  model.SetText(GridModel::kM, "0,06");
  EXPECT_TRUE(model.ChangedSinceSave());
  model.SetText(GridModel::kM, "0,050");
  EXPECT_FALSE(model.ChangedSinceSave());
  EXPECT_EQ(heard, (std::vector<int>{GridModel::kM, GridModel::kM}));
}

TEST_F(GridModelTest, MarkSavedMovesTheComparison) {
  model.SetText(GridModel::CellIndex(1, 1), "4,39");
  model.MarkSaved();
  EXPECT_FALSE(model.ChangedSinceSave());
  // Back to the start-up texts is now a change: the save holds the reading.
  model.SetText(GridModel::CellIndex(1, 1), "");
  EXPECT_TRUE(model.ChangedSinceSave());
}

TEST_F(GridModelTest, SetTextsReplacesAllAndIsHeardOnlyWhereTheyDiffer) {
  ReportTexts opened = model.Texts();
  opened.Param[9] = "0,1";
  opened.Cell[0][4] = "3,2";
  opened.Hfield = "0,30";
  model.SetTexts(opened);
  // Compared as a sequence, so the order counts as well: parameter, cell, then h. The other 60
  // texts are equal and must stay silent.
  EXPECT_EQ(heard, (std::vector<int>{GridModel::ParamIndex(10), GridModel::CellIndex(1, 5),
                                     GridModel::kH}));
  for (int k = 0; k < GridModel::kCount; ++k) EXPECT_EQ(model.Text(k), ReportTextAt(opened, k));
  EXPECT_TRUE(model.ChangedSinceSave());
  model.MarkSaved();  // what was opened is in its file
  EXPECT_FALSE(model.ChangedSinceSave());
}

// A listener that writes back what it hears (a field showing the text) changes nothing more.
TEST_F(GridModelTest, AListenerWritingTheSameTextBackEndsThere) {
  model.OnChanged = [this](int k) {
    heard.push_back(k);
    // The inner call must return false without notifying; if equal texts were announced, this
    // listener would call itself without end.
    EXPECT_FALSE(model.SetText(k, model.Text(k)));
  };
  model.SetText(GridModel::kR, "0,2");
  EXPECT_EQ(heard, std::vector<int>{GridModel::kR});
}

}  // namespace
}  // namespace oberbeck
