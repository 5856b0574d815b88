#pragma once
// The group summary as a Qt model: one line per report with the columns of the summary's CSV
// (results/group_csv.h), the texts as the CSV holds them; it computes nothing itself.
//  - Qt::UserRole (kSortRole) gives each cell's value for sorting: the number where the column
//    holds numbers, else the text; nothing for an empty cell.
//  - A report with readings out of tolerance, copied rows or an unread file is marked in colour
//    on that cell, with a tooltip that says what the mark means.

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>
#include <vector>

#include "results/group_csv.h"
#include "results/group_summary.h"

class TGroupModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  enum Column { kFile = 0, kFlagged = 7, kCopies = 20, kError = 21 };
  static constexpr int kSortRole = Qt::UserRole;

  explicit TGroupModel(QObject* parent = nullptr);

  void SetGroup(std::vector<oberbeck::results::ReportSummary> group);
  const std::vector<oberbeck::results::ReportSummary>& Group() const { return group_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

 private:
  QString ToolTip(int row, int column) const;

  std::vector<oberbeck::results::ReportSummary> group_;
  std::vector<std::vector<oberbeck::results::GroupCell>> lines_;
};

// The summary sorted by a column's kSortRole values, numbers as numbers; empty cells go last in
// either order, so that the reports with a value always head the table.
class TGroupSortModel : public QSortFilterProxyModel {
  Q_OBJECT

 public:
  explicit TGroupSortModel(QObject* parent = nullptr);

 protected:
  bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};

// The marks' colours, a ground and a darker text of the same hue (a contrast of over 7:1): readings
// out of tolerance in the processing window's red (FlaggedBackground), rows copied between reports
// in amber; an unread file's name and message in the red text.
QColor GroupCopiesBackground();
QColor GroupMarkText(int column);
