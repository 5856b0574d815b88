#include "results/group_model.h"

#include <QColor>
#include <QStringList>

#include "results/results_model.h"

using oberbeck::results::CopiedRow;
using oberbeck::results::GroupCell;
using oberbeck::results::ReportSummary;

QColor GroupCopiesBackground() {
  return QColor(255, 226, 160);
}

QColor GroupMarkText(int column) {
  return column == TGroupModel::kCopies ? QColor(100, 55, 0) : FlaggedText();
}

TGroupModel::TGroupModel(QObject* parent) : QAbstractTableModel(parent) {}

void TGroupModel::SetGroup(std::vector<ReportSummary> group) {
  beginResetModel();
  group_ = std::move(group);
  lines_.clear();
  for (std::size_t k = 0; k < group_.size(); ++k)
    lines_.push_back(oberbeck::results::GroupLine(group_, k));
  endResetModel();
}

int TGroupModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(lines_.size());
}

int TGroupModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(oberbeck::results::GroupColumns().size());
}

QString TGroupModel::ToolTip(int row, int column) const {
  const ReportSummary& report = group_[static_cast<std::size_t>(row)];
  if (!report.error.empty() && (column == kFile || column == kError))
    return QString::fromStdString(report.error);
  if (column == kFile) return QString::fromStdString(report.file);
  if (column == kFlagged && report.flagged > 0) {
    return QStringLiteral(
               "Отсчётов вне допуска: %1. Установка не могла дать их при r, m и h этого отчёта: "
               "за такое время груз проходит путь, который отличается от h больше чем на 0,05 м. "
               "Enter или двойной щелчок откроет обработку отчёта, где они отмечены.")
        .arg(report.flagged);
  }
  if (column == kCopies && !report.copies.empty()) {
    QStringList lines;
    lines << QStringLiteral("Не меньше трёх отсчётов строки — те же, что в другом отчёте:");
    for (const CopiedRow& copy : report.copies) {
      lines << QStringLiteral("табл. %1, строка %2 — как в «%3», строка %4")
                   .arg(copy.table)
                   .arg(copy.row)
                   .arg(QString::fromStdString(group_[copy.other].file))
                   .arg(copy.otherRow);
    }
    return lines.join(QLatin1Char('\n'));
  }
  return {};
}

QVariant TGroupModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
  const int row = index.row();
  const int column = index.column();
  const GroupCell& cell = lines_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
  const ReportSummary& report = group_[static_cast<std::size_t>(row)];
  const bool flagged = column == kFlagged && report.flagged > 0;
  const bool copied = column == kCopies && !report.copies.empty();
  const bool unread = !report.error.empty() && (column == kFile || column == kError);
  const bool numeric = column > kFile && column < kCopies;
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
    case Qt::BackgroundRole:
      if (flagged) return FlaggedBackground();
      if (copied) return GroupCopiesBackground();
      return {};
    case Qt::ForegroundRole:
      if (flagged || copied || unread) return GroupMarkText(column);
      return {};
    default:
      return {};
  }
}

QVariant TGroupModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
      section >= columnCount())
    return {};
  return QString::fromStdString(
      oberbeck::results::GroupColumns()[static_cast<std::size_t>(section)]);
}

TGroupSortModel::TGroupSortModel(QObject* parent) : QSortFilterProxyModel(parent) {
  setSortRole(TGroupModel::kSortRole);
  setSortCaseSensitivity(Qt::CaseInsensitive);
}

bool TGroupSortModel::lessThan(const QModelIndex& left, const QModelIndex& right) const {
  const bool leftEmpty = !left.data(sortRole()).isValid();
  const bool rightEmpty = !right.data(sortRole()).isValid();
  if (!leftEmpty && !rightEmpty) return QSortFilterProxyModel::lessThan(left, right);
  if (leftEmpty == rightEmpty) return false;
  // Descending order puts a line first when it is not less than the other.
  return sortOrder() == Qt::DescendingOrder ? leftEmpty : rightEmpty;
}
