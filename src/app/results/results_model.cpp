/*
 * Turns the computed rows and fitted values into the texts, colours, alignments and explanations
 * that a view or the exported page asks for by role. SetResults copies the results into the model
 * and signals the change; data and headerData then answer from that copy, so a model shows nothing
 * newer until SetResults is called again. The rows' model may change its number of lines, while
 * the fits' model has a fixed set whose texts alone change. The wording for flagged readings is
 * kept in shared functions, so that a tooltip and the note under the table say the same.
 */
#include "results/results_model.h"

#include <QColor>
#include <QStringList>

#include "results/number_text.h"

using oberbeck::results::Comparison;
using oberbeck::results::Results;
using oberbeck::results::RowResult;

QColor FlaggedBackground() {
  return QColor(255, 205, 205);
}

QColor FlaggedText() {
  return QColor(140, 0, 0);
}

QColor NotCheckedText() {
  return QColor(80, 80, 80);
}

QString FlaggedExplanation(oberbeck::results::FlagReason reason) {
  // Any other reason gets the path text, so this is to be asked only about a reading known to be
  // flagged.
  if (reason == oberbeck::results::FlagReason::NotPositive) {
    return QStringLiteral(
        "Вне допуска: время не больше нуля — секундомер такого не показывает; установка не могла "
        "дать этот отсчёт.");
  }
  return QStringLiteral(
      "Вне допуска: за такое время груз на установке проходит путь, который отличается от h "
      "больше чем на 0,05 м; установка не могла дать этот отсчёт.");
}

QStringList FlaggedNotes(const Results& results) {
  using oberbeck::results::FlagReason;
  // Two marks for all rows together, so a reason gives one line however often it occurs: three
  // readings off the path and one zero time make two lines, the path's first.
  bool path = false, notPositive = false;
  for (const RowResult& row : results.rows) {
    for (int k = 0; k < oberbeck::kMeasurements; ++k) {
      const FlagReason reason = oberbeck::results::FlaggedBecause(row, k);
      path = path || reason == FlagReason::Path;
      notPositive = notPositive || reason == FlagReason::NotPositive;
    }
  }
  QStringList notes;
  if (path) notes << QStringLiteral("* ") + FlaggedExplanation(FlagReason::Path);
  if (notPositive) notes << QStringLiteral("* ") + FlaggedExplanation(FlagReason::NotPositive);
  return notes;
}

namespace {

// A dash stands for a value that could not be computed, which keeps it apart from a computed zero.
QString Optional(const std::optional<double>& value, int significant = 4) {
  return value ? DecimalText(*value, significant) : QStringLiteral("—");
}

// An input as typed in value: without trailing zeros ("0,05").
QString Input(const std::optional<double>& value) {
  return value ? ConstantText(*value) : QStringLiteral("—");
}

// Readings are counted from 1 for the reader: flags at 0 and 2 give "1 3".
QString FlaggedNumbers(const RowResult& row) {
  QStringList numbers;
  for (int k = 0; k < oberbeck::kMeasurements; ++k)
    if (row.flagged[k]) numbers << QString::number(k + 1);
  return numbers.join(QLatin1Char(' '));
}

// The column «Вне допуска» of a row: the flagged readings' numbers, and a row the path rule could
// not judge said to be so ("не проверено"), never left looking like one without a mark.
QString FlaggedColumnText(const RowResult& row) {
  // A checked row without flags gives an empty text. An unchecked one may still have flags, as
  // times not above zero are found without the path: "2; не проверено".
  const QString numbers = FlaggedNumbers(row);
  if (row.pathChecked) return numbers;
  return numbers.isEmpty() ? QStringLiteral("не проверено")
                           : numbers + QStringLiteral("; не проверено");
}

// Meant for a row whose pathChecked is false; the core names the inputs that are missing, and they
// take the place of %1.
QString NotCheckedExplanation(const RowResult& row) {
  return QStringLiteral(
             "Не проверено: отсчёты строки не сверены с путём h, потому что не задано "
             "числом: %1. Отмечены только нулевые и отрицательные.")
      .arg(QString::fromStdString(oberbeck::results::MissingForCheck(row)));
}

}  // namespace

// --- RowsModel.

RowsModel::RowsModel(QObject* parent) : QAbstractTableModel(parent) {}

void RowsModel::SetResults(const Results& results) {
  // The same number of lines: their texts change in place, so that a view keeps its selection and
  // scroll position through the live updates; otherwise the lines are new.
  if (results.rows.size() == rows_.size()) {
    rows_ = results.rows;
    // With no lines before or after there is no last cell to name: rowCount() - 1 would be -1.
    if (rows_.empty()) return;
    emit dataChanged(index(0, 0), index(rowCount() - 1, kColumns - 1));
    // The row labels come from the data too: with the count unchanged, a line may turn from 1.3
    // into 2.1.
    emit headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
    return;
  }
  // The rows must be replaced between the two calls, so that views drop their old indexes and ask
  // for the new count.
  beginResetModel();
  rows_ = results.rows;
  endResetModel();
}

int RowsModel::rowCount(const QModelIndex& parent) const {
  // The table is flat: a cell has no children, and a model that answered otherwise would look like
  // a tree.
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int RowsModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumns;
}

bool RowsModel::IsFlagged(const QModelIndex& index) const {
  if (!index.isValid() || index.row() >= rowCount()) return false;
  // Negative for the columns left of the readings. The range is tested before flagged[k] is read,
  // so any column may be asked about.
  const int k = index.column() - kT1;
  return k >= 0 && k < oberbeck::kMeasurements && rows_[index.row()].flagged[k];
}

QVariant RowsModel::data(const QModelIndex& index, int role) const {
  // An index kept from before a reset may point past the rows there are now; it gets an empty
  // answer.
  if (!index.isValid() || index.row() >= rowCount() || index.column() >= kColumns) return {};
  const RowResult& row = rows_[index.row()];
  const int column = index.column();
  // Column kT1 + k holds reading k, and this range keeps the subtractions of kT1 below within the
  // arrays.
  const bool reading = column >= kT1 && column < kT1 + oberbeck::kMeasurements;
  const bool flagged = IsFlagged(index);
  switch (role) {
    case Qt::DisplayRole:
      if (reading) {
        const QString text = QString::fromStdString(row.cells[column - kT1]);
        // The asterisk carries the mark where colour is not seen, and it is the sign the notes
        // under the table begin with.
        return flagged ? text + QStringLiteral(" *") : text;
      }
      switch (column) {
        case kTable:
          return row.table;
        case kRow:
          return row.row;
        case kR:
          return Input(row.r);
        case kM:
          return Input(row.m);
        case kH:
          return Input(row.h);
        case kN:
          return row.n;
        case kTMean:
          return DecimalText(row.tMean, 4);
        case kS:
          // The spread is shown with two significant digits, the computed quantities below with
          // the default four.
          return Optional(row.S, 2);
        case kDt:
          return DecimalText(row.dt, 2);
        case kA:
          return Optional(row.a);
        case kEps:
          return Optional(row.eps);
        case kMoment:
          return Optional(row.M);
        case kInertia:
          // Blank for table 2, not a dash: a dash would say that the value belongs there and is
          // missing.
          return row.table == 1 ? Optional(row.I) : QString();
        case kFlagged:
          return FlaggedColumnText(row);
        default:
          return {};
      }
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    case Qt::BackgroundRole:
      if (flagged) return FlaggedBackground();
      return {};
    case Qt::ForegroundRole:
      // Red goes before grey: a row that has flagged readings and was not checked either shows its
      // column in red.
      if (flagged || (column == kFlagged && !FlaggedNumbers(row).isEmpty())) return FlaggedText();
      if (column == kFlagged && !row.pathChecked) return NotCheckedText();
      return {};
    case Qt::ToolTipRole:
    case Qt::AccessibleDescriptionRole:
      if (flagged) return FlaggedExplanation(oberbeck::results::FlaggedBecause(row, column - kT1));
      // A checked row without flags has nothing to explain and gets no tooltip.
      if (column == kFlagged && (!FlaggedNumbers(row).isEmpty() || !row.pathChecked)) {
        // A result of this one row goes through FlaggedNotes, which gives each reason once for the
        // row; the leading asterisks are removed, as they belong to the note under the table.
        Results one;
        one.rows = {row};
        QStringList tips = FlaggedNotes(one).replaceInStrings(QStringLiteral("* "), QString());
        if (!row.pathChecked) tips << NotCheckedExplanation(row);
        return tips.join(QLatin1Char('\n'));
      }
      return {};
    default:
      return {};
  }
}

QVariant RowsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Vertical) {
    // Table and row number together, as both tables share one list: the second row of table 1 is
    // "1.2".
    if (role == Qt::DisplayRole && section < rowCount())
      return QStringLiteral("%1.%2").arg(rows_[section].table).arg(rows_[section].row);
    // «1.1» is table 1, row 1: a screen reader says so instead of the number.
    if ((role == Qt::ToolTipRole || role == Qt::AccessibleTextRole) && section < rowCount())
      return QStringLiteral("Таблица %1, строка %2")
          .arg(rows_[section].table)
          .arg(rows_[section].row);
    return {};
  }
  // The section is checked first, since it selects the column's name in the core's list.
  if (section < 0 || section >= kColumns) return {};
  const oberbeck::results::ColumnName& name = oberbeck::results::RowColumnName(section);
  if (role == Qt::DisplayRole) return CoreText(name.header);
  if (role == Qt::ToolTipRole) return CoreText(name.meaning);
  return {};
}

// --- FitsModel.

FitsModel::FitsModel(QObject* parent) : QAbstractTableModel(parent) {}

void FitsModel::SetResults(const Results& results) {
  // Always the four lines: only their texts change.
  for (int line = 0; line < kLines; ++line)
    lines_[line] = oberbeck::results::FitComparison(results, line);
  // One straight line gives two values, its slope and its intercept, so when it could not be drawn
  // both lack a value for the same reason.
  missing_[kInertia] = missing_[kFriction] = QString::fromStdString(results.dynamicsFitMissing);
  missing_[kFourM0] = missing_[kInertia0] = QString::fromStdString(results.steinerFitMissing);
  emit dataChanged(index(0, 0), index(kLines - 1, kColumns - 1));
}

int FitsModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kLines;
}

int FitsModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumns;
}

QVariant FitsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= kLines || index.column() >= kColumns) return {};
  // Empty when there is nothing to compare; the cells below test it before reading through it.
  const std::optional<Comparison>& line = lines_[index.row()];
  switch (role) {
    case Qt::DisplayRole:
      switch (index.column()) {
        case kQuantity:
          return CoreText(oberbeck::results::FitName(index.row()).name);
        case kFitted:
          // Without a fit the cell says so in words, and the tooltip below gives the reason.
          return line ? MeasuredText(line->fitted.value, line->fitted.error)
                      : QStringLiteral("нет данных");
        case kBench:
          // The bench's value may be absent though the fit exists, so it is tested separately; the
          // deviation likewise.
          return line && line->bench ? ConstantText(*line->bench) : QStringLiteral("—");
        case kDeviation:
          return line && line->deviationPercent ? PercentText(*line->deviationPercent)
                                                : QStringLiteral("—");
        default:
          return {};
      }
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(index.column() == kQuantity ? Qt::AlignLeft | Qt::AlignVCenter
                                                             : Qt::AlignRight | Qt::AlignVCenter);
    case Qt::ToolTipRole:
    case Qt::AccessibleDescriptionRole:
      if (index.column() == kQuantity)
        return CoreText(oberbeck::results::FitName(index.row()).meaning);
      // The reason is offered only on the cell that reads "нет данных".
      if (!line && index.column() == kFitted) {
        const QString& missing = missing_[index.row()];
        // No reason recorded means that the fit is not what is lacking, so the text speaks of the
        // bench's value instead.
        return missing.isEmpty() ? QStringLiteral("Значение установки не определено")
                                 : QStringLiteral("Прямая не проведена: ") + missing;
      }
      // A line through two points meets both exactly and leaves 2 - 2 = 0 degrees of freedom, so
      // there is no scatter to estimate an error from.
      if (index.column() == kFitted && line && !line->fitted.error)
        return QStringLiteral("Погрешность определяется начиная с трёх строк");
      return {};
    default:
      return {};
  }
}

QVariant FitsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // The rows' headers are hidden, but a screen reader finds them: they are named by their line.
  if (orientation == Qt::Vertical && role == Qt::AccessibleTextRole)
    return section >= 0 && section < kLines ? CoreText(oberbeck::results::FitName(section).name)
                                            : QVariant();
  // The columns have titles only; other roles, tooltips among them, get an empty answer.
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  // The range is tested before the array of titles is indexed.
  return section >= 0 && section < kColumns
             ? CoreText(oberbeck::results::kFitWindowColumns[section])
             : QVariant();
}
