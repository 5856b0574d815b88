#pragma once
// The processed tables as Qt models: they only show what the core computed (results/results.h),
// with a decimal comma, and compute nothing themselves.
//  - RowsModel: one line per row with readings, table 1 before table 2, the columns of the CSV;
//    a reading the bench could not have offered for the row's h is marked in colour, with an
//    asterisk after its text and a tooltip and accessible description that say why.
//  - FitsModel: the four fitted values with their errors beside the bench's values.

#include <QAbstractTableModel>
#include <QStringList>

#include "results/columns.h"
#include "results/results.h"

class RowsModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  // The columns of the rows' CSV (results/columns.h), kT1 .. kT1 + 4 the readings as typed.
  using enum oberbeck::results::row_column::Column;
  static constexpr int kColumns = kCount;

  explicit RowsModel(QObject* parent = nullptr);

  void SetResults(const oberbeck::results::Results& results);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

  // Whether the reading of `index` (a column kT1 .. kT1 + 4) is flagged.
  bool IsFlagged(const QModelIndex& index) const;

 private:
  std::vector<oberbeck::results::RowResult> rows_;
};

class FitsModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  enum Column { kQuantity, kFitted, kBench, kDeviation, kColumns };
  // The lines in the order of the CSV's fits block (results/columns.h).
  using enum oberbeck::results::fit_line::Line;
  static constexpr int kLines = kCount;

  explicit FitsModel(QObject* parent = nullptr);

  void SetResults(const oberbeck::results::Results& results);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

 private:
  std::optional<oberbeck::results::Comparison> lines_[kLines];
  QString missing_[kLines];  // why a line is missing, for the tooltip of its "нет данных"
};

// The colours of a flagged reading: a light red ground and dark red text (a contrast of over 7:1).
QColor FlaggedBackground();
QColor FlaggedText();
// The grey of "не проверено": a row the check could not judge.
QColor NotCheckedText();

// What a flagged reading means, for its tooltip and a screen reader: by its reason.
QString FlaggedExplanation(
    oberbeck::results::FlagReason reason = oberbeck::results::FlagReason::Path);

// The note under the rows: one line for each reason that some flagged reading has ("* …"), or
// nothing when no reading is flagged.
QStringList FlaggedNotes(const oberbeck::results::Results& results);
