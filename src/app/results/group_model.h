#pragma once
// The group summary as a Qt model: one line per report with the columns of the summary's CSV
// (results/columns.h, group_column), the texts as the CSV holds them; it computes nothing itself.
//  - Qt::UserRole (kSortRole) gives each cell's value for sorting: the number where the column
//    holds numbers, else the text; nothing for an empty cell.
//  - Marks in colour, each with a tooltip that says what it means: readings out of tolerance, rows
//    the check could not judge, rows shared with other reports (a hint at 3 of 5 equal cells,
//    strong from 4), a deviation from the bench larger than the readings' rounding allows, and an
//    unread file.

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>
#include <vector>

#include "results/columns.h"
#include "results/group_csv.h"
#include "results/group_summary.h"

class GroupModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  using enum oberbeck::results::group_column::Column;
  static constexpr int kSortRole = Qt::UserRole;

  // What a cell is marked as.
  enum class Mark { None, Flagged, Unchecked, CopiesHint, CopiesStrong, Deviation, Unread };

  explicit GroupModel(QObject* parent = nullptr);

  void SetGroup(std::vector<oberbeck::results::ReportSummary> group);
  const std::vector<oberbeck::results::ReportSummary>& Group() const { return group_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

  Mark MarkOf(int row, int column) const;
  // Everything the line says, whole, one item a line: for the window's details under the table.
  QString Details(int row) const;

 private:
  QString ToolTip(int row, int column) const;

  std::vector<oberbeck::results::ReportSummary> group_;
  std::vector<std::vector<oberbeck::results::GroupCell>> lines_;
};

// The summary sorted by a column's kSortRole values, numbers as numbers; empty cells go last in
// either order, so that the reports with a value always head the table.
class GroupSortModel : public QSortFilterProxyModel {
  Q_OBJECT

 public:
  explicit GroupSortModel(QObject* parent = nullptr);

 protected:
  bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};

// A mark's colours: a ground and a darker text of the same hue (a contrast of over 7:1); an invalid
// ground for a mark without one (an unread file: red text only).
QColor GroupMarkBackground(GroupModel::Mark mark);
QColor GroupMarkText(GroupModel::Mark mark);
