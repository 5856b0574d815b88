/*
 * Turns the summaries of a group's reports into cells, marks and explanations for a table view.
 * SetGroup stores the summaries and prepares one line of cells for each; data() then takes texts
 * and sort values from the line, and colours and tips from the summary by way of MarkOf and
 * ToolTip. Details gathers the same tips for one whole report. GroupSortModel sits on top and
 * compares by the sort role, so row numbers here are source rows, which a caller has to map from
 * the sorted view.
 */
#include "results/group_model.h"

#include <QColor>
#include <QStringList>
#include <algorithm>

#include "results/number_text.h"
#include "results/results_model.h"

using oberbeck::results::CopiedRow;
using oberbeck::results::FitName;
using oberbeck::results::GroupCell;
using oberbeck::results::GroupFitColumn;
using oberbeck::results::ReportSummary;

namespace {

// The fitted line whose deviation column `column` is, or -1.
int DeviationLine(int column) {
  for (int line = 0; line < oberbeck::results::fit_line::kCount; ++line)
    if (column == GroupFitColumn(line, 2)) return line;
  return -1;
}

// 0 when nothing is shared; matches of 3 and 5 cells give 5.
int StrongestMatch(const ReportSummary& report) {
  int strongest = 0;
  for (const CopiedRow& copy : report.copies) strongest = std::max(strongest, copy.sameCells);
  return strongest;
}

QString LimitText(int line) {
  return QStringLiteral(
             "Отклонение %1 больше, чем даёт одно округление отсчётов до 0,01 с "
             "(до %2 % при h = 0,40 м): ошибка в отсчётах или в полях r, m, h.")
      .arg(CoreText(FitName(line).symbol), ConstantText(FitName(line).roundingLimitPercent));
}

// copy.other is an index into `group`, so the report must belong to that same vector. A match
// always lies in one table: for row 2 of table 1 and another report's row 4, %1 puts table 1 on
// both sides.
QString CopiesLines(const std::vector<ReportSummary>& group, const ReportSummary& report) {
  QStringList lines;
  for (const CopiedRow& copy : report.copies) {
    lines << QStringLiteral("табл. %1, строка %2 = %3: табл. %1, строка %4 — равны %5 из %6 ячеек")
                 .arg(copy.table)
                 .arg(copy.row)
                 .arg(QString::fromStdString(group[copy.other].file))
                 .arg(copy.otherRow)
                 .arg(copy.sameCells)
                 .arg(oberbeck::kMeasurements);
  }
  return lines.join(QLatin1Char('\n'));
}

}  // namespace

// An invalid colour, as for None and Unread, makes data() return nothing, and the view keeps its
// own background.
QColor GroupMarkBackground(GroupModel::Mark mark) {
  switch (mark) {
    case GroupModel::Mark::Flagged:
    case GroupModel::Mark::Deviation:
      return FlaggedBackground();
    case GroupModel::Mark::Unchecked:
      return QColor(222, 222, 222);
    case GroupModel::Mark::CopiesHint:
      return QColor(255, 236, 190);
    case GroupModel::Mark::CopiesStrong:
      return QColor(255, 190, 110);
    default:
      return {};
  }
}

QColor GroupMarkText(GroupModel::Mark mark) {
  switch (mark) {
    case GroupModel::Mark::Unchecked:
      return QColor(60, 60, 60);
    case GroupModel::Mark::CopiesHint:
    case GroupModel::Mark::CopiesStrong:
      return QColor(90, 45, 0);
    case GroupModel::Mark::None:
      return {};
    // Flagged, Deviation and Unread; a new mark without a case of its own would land here too,
    // while GroupMarkBackground would leave it without a ground.
    default:
      return FlaggedText();
  }
}

GroupModel::GroupModel(QObject* parent) : QAbstractTableModel(parent) {}

// Each line is built from the whole group and the report's index, after the move into group_. So
// lines_[k] and group_[k] describe the same report, which data() relies on when it joins a cell
// with its mark. The reset around the change makes views and the sorting proxy drop their old
// indexes.
void GroupModel::SetGroup(std::vector<ReportSummary> group) {
  beginResetModel();
  group_ = std::move(group);
  lines_.clear();
  for (std::size_t k = 0; k < group_.size(); ++k)
    lines_.push_back(oberbeck::results::GroupLine(group_, k));
  endResetModel();
}

int GroupModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(lines_.size());
}

int GroupModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kCount;
}

// The row must be valid: it is not checked here. The first rule that fits wins. An unread report
// is marked in its name and error columns alone, and none of its results are looked at. 2 flagged
// readings with 1 unchecked row give Flagged; matches of 3 and 4 cells are judged by the 4, which
// gives CopiesStrong.
GroupModel::Mark GroupModel::MarkOf(int row, int column) const {
  const ReportSummary& report = group_[static_cast<std::size_t>(row)];
  if (!report.error.empty()) return column == kFile || column == kError ? Mark::Unread : Mark::None;
  if (column == kFlagged) {
    if (report.flagged > 0) return Mark::Flagged;
    if (report.uncheckedRows > 0) return Mark::Unchecked;
  }
  if (column == kCopies && !report.copies.empty()) {
    return StrongestMatch(report) >= oberbeck::results::kStrongCopiedCells ? Mark::CopiesStrong
                                                                           : Mark::CopiesHint;
  }
  const int line = DeviationLine(column);
  // The sign is tested first, since -1 names no fitted line and must not reach FitComparison.
  if (line >= 0 && oberbeck::results::BeyondRoundingLimit(
                       oberbeck::results::FitComparison(report.results, line), line))
    return Mark::Deviation;
  return Mark::None;
}

// An empty text means no tooltip. Where MarkOf has to pick one colour for kFlagged, the tip
// explains both the flagged readings and the unchecked rows if the report has both.
QString GroupModel::ToolTip(int row, int column) const {
  const ReportSummary& report = group_[static_cast<std::size_t>(row)];
  if (!report.error.empty() && (column == kFile || column == kError))
    return QString::fromStdString(report.error);
  if (column == kFile) return QString::fromStdString(report.file);
  if (column == kError) return QString::fromStdString(oberbeck::results::AlsoGivenNote(report));
  if (column == kFlagged) {
    QStringList tips;
    if (report.flagged > 0) {
      tips << QStringLiteral(
                  "Отсчётов вне допуска: %1. Установка не могла дать их при r, m и h этого "
                  "отчёта. Enter или двойной щелчок откроет обработку отчёта, где они отмечены.")
                  .arg(report.flagged);
    }
    if (report.uncheckedRows > 0) {
      tips << QStringLiteral("Не проверены (нет числа r, m или h, проверка не может идти):\n") +
                  QString::fromStdString(oberbeck::results::UncheckedText(report));
    }
    return tips.join(QLatin1Char('\n'));
  }
  if (column == kCopies && !report.copies.empty()) {
    return QStringLiteral(
               "Строки, у которых не меньше трёх отсчётов те же, что в другом отчёте "
               "(4 или 5 из 5 случайно почти не бывает; двойной щелчок покажет оба "
               "отчёта рядом):\n") +
           CopiesLines(group_, report);
  }
  const int line = DeviationLine(column);
  // A Deviation mark implies that `line` is not -1, so LimitText gets a real line.
  if (MarkOf(row, column) == Mark::Deviation) return LimitText(line);
  return {};
}

// Row -1, which the window passes when no line is current, gives an empty text.
QString GroupModel::Details(int row) const {
  if (row < 0 || row >= rowCount()) return {};
  const ReportSummary& report = group_[static_cast<std::size_t>(row)];
  QStringList lines;
  lines << QString::fromStdString(report.file);
  if (!report.error.empty()) {
    lines << QString::fromStdString(report.error);
    return lines.join(QLatin1Char('\n'));
  }
  for (const int column : {int(kError), int(kFlagged), int(kCopies)}) {
    const QString tip = ToolTip(row, column);
    if (!tip.isEmpty() && (column != kFlagged || MarkOf(row, column) != Mark::None)) lines << tip;
  }
  for (int line = 0; line < oberbeck::results::fit_line::kCount; ++line)
    if (MarkOf(row, GroupFitColumn(line, 2)) == Mark::Deviation) lines << LimitText(line);
  return lines.join(QLatin1Char('\n'));
}

QVariant GroupModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
  const int row = index.row();
  const int column = index.column();
  const GroupCell& cell = lines_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
  const bool numeric = column >= kH || column == kFlagged;
  const Mark mark = MarkOf(row, column);
  switch (role) {
    case Qt::DisplayRole:
      return QString::fromStdString(cell.text);
    case kSortRole:
      // A numeric column without a value counts as empty even if its cell shows some text, so the
      // sorting does not compare numbers with strings.
      if (cell.value) return *cell.value;
      if (numeric || cell.text.empty()) return {};
      return QString::fromStdString(cell.text);
    case Qt::ToolTipRole:
    case Qt::AccessibleDescriptionRole: {
      const QString tip = ToolTip(row, column);
      return tip.isEmpty() ? QVariant() : QVariant(tip);
    }
    case Qt::TextAlignmentRole:
      return QVariant::fromValue((numeric ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    case Qt::BackgroundRole: {
      const QColor ground = GroupMarkBackground(mark);
      return ground.isValid() ? QVariant(ground) : QVariant();
    }
    case Qt::ForegroundRole: {
      const QColor text = GroupMarkText(mark);
      return text.isValid() ? QVariant(text) : QVariant();
    }
    default:
      return {};
  }
}

QVariant GroupModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
  const oberbeck::results::ColumnName& name = oberbeck::results::GroupColumnName(section);
  if (role == Qt::DisplayRole) return CoreText(name.header);
  if (role == Qt::ToolTipRole) return CoreText(name.meaning);
  return {};
}

GroupSortModel::GroupSortModel(QObject* parent) : QSortFilterProxyModel(parent) {
  setSortRole(GroupModel::kSortRole);
  setSortCaseSensitivity(Qt::CaseInsensitive);
}

// For descending order Qt asks lessThan with the two lines swapped, so an empty cell must count as
// the greater one in ascending order and the lesser one in descending to come last in both. An
// empty left cell against 5 on the right gives false ascending and true descending. Two empty
// cells are equal and keep their order.
bool GroupSortModel::lessThan(const QModelIndex& left, const QModelIndex& right) const {
  const bool leftEmpty = !left.data(sortRole()).isValid();
  const bool rightEmpty = !right.data(sortRole()).isValid();
  if (!leftEmpty && !rightEmpty) return QSortFilterProxyModel::lessThan(left, right);
  if (leftEmpty == rightEmpty) return false;
  // Descending order puts a line first when it is not less than the other.
  return sortOrder() == Qt::DescendingOrder ? leftEmpty : rightEmpty;
}
