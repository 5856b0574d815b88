#include "results/group_model.h"

#include <QColor>
#include <QStringList>
#include <algorithm>

#include "results/number_text.h"
#include "results/results_model.h"

using oberbeck::results::CopiedRow;
using oberbeck::results::DeviationVerdict;
using oberbeck::results::ExpectationText;
using oberbeck::results::FitName;
using oberbeck::results::GroupCell;
using oberbeck::results::GroupFitColumn;
using oberbeck::results::MatchStrength;
using oberbeck::results::ReportSummary;

namespace {

// The fitted line whose deviation column `column` is, or -1.
int DeviationLine(int column) {
  for (int line = 0; line < oberbeck::results::fit_line::kCount; ++line)
    if (column == GroupFitColumn(line, 2)) return line;
  return -1;
}

// The strongest of the report's matches: a report with the same texts is strong.
MatchStrength StrongestMatch(const ReportSummary& report) {
  if (!report.sameTexts.empty()) return MatchStrength::Strong;
  MatchStrength strongest = MatchStrength::None;
  for (const CopiedRow& copy : report.copies) strongest = std::max(strongest, copy.strength);
  return strongest;
}

// What the mark on line `line`'s deviation means, or "" when it is not marked.
QString MarkText(const ReportSummary& report, int line) {
  const std::optional<DeviationVerdict> verdict = JudgeDeviation(report.results, line);
  return verdict ? CoreText(DeviationMarkText(*verdict, line)) : QString();
}

// The matches, the strongest first, each with its strength and how often chance gives it; a
// report with the same texts once.
QString CopiesLines(const std::vector<ReportSummary>& group, const ReportSummary& report) {
  QStringList lines;
  for (const std::size_t other : report.sameTexts) {
    lines << QStringLiteral("%1: файлы одинаковы (все строки и поля те же) — сильное")
                 .arg(QString::fromStdString(group[other].file));
  }
  for (const CopiedRow& copy : oberbeck::results::CopiesByStrength(report)) {
    if (std::find(report.sameTexts.begin(), report.sameTexts.end(), copy.other) !=
        report.sameTexts.end())
      continue;
    const std::string word = StrengthWord(copy.strength);
    lines << QStringLiteral(
                 "табл. %1, строка %2 = %3: табл. %1, строка %4 — равны %5 из %6 ячеек%7; %8")
                 .arg(copy.table)
                 .arg(copy.row)
                 .arg(QString::fromStdString(group[copy.other].file))
                 .arg(copy.otherRow)
                 .arg(copy.sameCells)
                 .arg(oberbeck::kMeasurements)
                 .arg(word.empty() ? QString() : QStringLiteral(", ") + CoreText(word))
                 .arg(CoreText(ExpectationText(copy.expected)));
  }
  return lines.join(QLatin1Char('\n'));
}

}  // namespace

QColor GroupMarkBackground(GroupModel::Mark mark) {
  switch (mark) {
    case GroupModel::Mark::Flagged:
      return FlaggedBackground();
    case GroupModel::Mark::Deviation:
      return QColor(226, 214, 255);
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
    case GroupModel::Mark::Deviation:
      return QColor(60, 20, 120);
    case GroupModel::Mark::None:
      return {};
    default:
      return FlaggedText();
  }
}

GroupModel::GroupModel(QObject* parent) : QAbstractTableModel(parent) {}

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

GroupModel::Mark GroupModel::MarkOf(int row, int column) const {
  const ReportSummary& report = group_[static_cast<std::size_t>(row)];
  if (!report.error.empty()) return column == kFile || column == kError ? Mark::Unread : Mark::None;
  if (column == kFlagged) {
    if (report.flagged > 0) return Mark::Flagged;
    if (report.uncheckedRows > 0) return Mark::Unchecked;
  }
  if (column == kCopies) {
    switch (StrongestMatch(report)) {
      case MatchStrength::Strong:
        return Mark::CopiesStrong;
      case MatchStrength::Hint:
        return Mark::CopiesHint;
      default:
        return Mark::None;
    }
  }
  if (column == kMarks && !lines_[static_cast<std::size_t>(row)][kMarks].text.empty())
    return Mark::Deviation;
  const int line = DeviationLine(column);
  if (line >= 0) {
    const std::optional<DeviationVerdict> verdict = JudgeDeviation(report.results, line);
    if (verdict && verdict->marked) return Mark::Deviation;
  }
  return Mark::None;
}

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
               "Строки, у которых не меньше трёх отсчётов те же, что в другом отчёте, сильнейшие "
               "первыми. Сила — по тому, как часто такое даёт случай в этой группе при разбросе "
               "этих строк; «сильное» случайно бывает реже, чем в 1 группе из 100, «подсказка» — "
               "реже, чем раз на группу. Двойной щелчок покажет оба отчёта рядом.\n") +
           CopiesLines(group_, report);
  }
  if (column == kMarks) {
    QStringList marks;
    for (int line = 0; line < oberbeck::results::fit_line::kCount; ++line)
      if (const QString mark = MarkText(report, line); !mark.isEmpty()) marks << mark;
    return marks.join(QLatin1Char('\n'));
  }
  const int line = DeviationLine(column);
  if (line >= 0) return MarkText(report, line);
  return {};
}

QString GroupModel::Details(int row) const {
  if (row < 0 || row >= rowCount()) return {};
  const ReportSummary& report = group_[static_cast<std::size_t>(row)];
  QStringList lines;
  lines << QString::fromStdString(report.file);
  if (!report.error.empty()) {
    lines << QString::fromStdString(report.error);
    return lines.join(QLatin1Char('\n'));
  }
  for (const int column : {int(kError), int(kFlagged)}) {
    const QString tip = ToolTip(row, column);
    if (!tip.isEmpty() && (column != kFlagged || MarkOf(row, column) != Mark::None)) lines << tip;
  }
  // The matches without the tooltip's explanation of strength (the legend and the tooltip have it).
  if (!report.copies.empty())
    lines << QStringLiteral("Совпадения, сильнейшие первыми:\n") + CopiesLines(group_, report);
  if (const QString marks = ToolTip(row, kMarks); !marks.isEmpty()) lines << marks;
  return lines.join(QLatin1Char('\n'));
}

QVariant GroupModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
  const int row = index.row();
  const int column = index.column();
  const GroupCell& cell = lines_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
  const bool numeric = (column >= kH && column < kMarks) || column == kFlagged;
  const Mark mark = MarkOf(row, column);
  switch (role) {
    case Qt::DisplayRole:
      return QString::fromStdString(cell.text);
    case kSortRole:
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

bool GroupSortModel::lessThan(const QModelIndex& left, const QModelIndex& right) const {
  const bool leftEmpty = !left.data(sortRole()).isValid();
  const bool rightEmpty = !right.data(sortRole()).isValid();
  if (!leftEmpty && !rightEmpty) return QSortFilterProxyModel::lessThan(left, right);
  if (leftEmpty == rightEmpty) return false;
  // Descending order puts a line first when it is not less than the other.
  return sortOrder() == Qt::DescendingOrder ? leftEmpty : rightEmpty;
}
