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

QString FlaggedExplanation() {
  return QStringLiteral(
      "Вне допуска: за такое время груз на установке проходит путь, который отличается от h "
      "больше чем на 0,05 м; установка не могла дать этот отсчёт.");
}

namespace {

QString Optional(const std::optional<double>& value, int significant = 4) {
  return value ? DecimalText(*value, significant) : QStringLiteral("—");
}

// An input as typed in value: without trailing zeros ("0,05").
QString Input(const std::optional<double>& value) {
  return value ? ConstantText(*value) : QStringLiteral("—");
}

QString FlaggedNumbers(const RowResult& row) {
  QStringList numbers;
  for (int k = 0; k < 5; ++k)
    if (row.flagged[k]) numbers << QString::number(k + 1);
  return numbers.join(QLatin1Char(' '));
}

}  // namespace

// --- TRowsModel.

TRowsModel::TRowsModel(QObject* parent) : QAbstractTableModel(parent) {}

void TRowsModel::SetResults(const Results& results) {
  // The same number of lines: their texts change in place, so that a view keeps its selection and
  // scroll position through the live updates; otherwise the lines are new.
  if (results.rows.size() == rows_.size()) {
    rows_ = results.rows;
    if (rows_.empty()) return;
    emit dataChanged(index(0, 0), index(rowCount() - 1, kColumns - 1));
    emit headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
    return;
  }
  beginResetModel();
  rows_ = results.rows;
  endResetModel();
}

int TRowsModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int TRowsModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumns;
}

bool TRowsModel::IsFlagged(const QModelIndex& index) const {
  if (!index.isValid() || index.row() >= rowCount()) return false;
  const int k = index.column() - kT1;
  return k >= 0 && k < 5 && rows_[index.row()].flagged[k];
}

QVariant TRowsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount() || index.column() >= kColumns) return {};
  const RowResult& row = rows_[index.row()];
  const int column = index.column();
  const bool reading = column >= kT1 && column < kT1 + 5;
  const bool flagged = IsFlagged(index);
  switch (role) {
    case Qt::DisplayRole:
      if (reading) {
        const QString text = QString::fromStdString(row.cells[column - kT1]);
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
          return row.table == 1 ? Optional(row.I) : QString();
        case kFlagged:
          return FlaggedNumbers(row);
        default:
          return {};
      }
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    case Qt::BackgroundRole:
      if (flagged) return FlaggedBackground();
      return {};
    case Qt::ForegroundRole:
      if (flagged || (column == kFlagged && !FlaggedNumbers(row).isEmpty())) return FlaggedText();
      return {};
    case Qt::ToolTipRole:
    case Qt::AccessibleDescriptionRole:
      if (flagged || (column == kFlagged && !FlaggedNumbers(row).isEmpty()))
        return FlaggedExplanation();
      return {};
    default:
      return {};
  }
}

QVariant TRowsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Vertical) {
    if (role == Qt::DisplayRole && section < rowCount())
      return QStringLiteral("%1.%2").arg(rows_[section].table).arg(rows_[section].row);
    // «1.1» is table 1, row 1: a screen reader says so instead of the number.
    if ((role == Qt::ToolTipRole || role == Qt::AccessibleTextRole) && section < rowCount())
      return QStringLiteral("Таблица %1, строка %2")
          .arg(rows_[section].table)
          .arg(rows_[section].row);
    return {};
  }
  static const QString kHeaders[kColumns] = {
      QStringLiteral("Таблица"),    QStringLiteral("Строка"), QStringLiteral("r, м"),
      QStringLiteral("m, кг"),      QStringLiteral("h, м"),   QStringLiteral("n"),
      QStringLiteral("t1, с"),      QStringLiteral("t2, с"),  QStringLiteral("t3, с"),
      QStringLiteral("t4, с"),      QStringLiteral("t5, с"),  QStringLiteral("t ср, с"),
      QStringLiteral("S, с"),       QStringLiteral("Δt, с"),  QStringLiteral("a, м/с²"),
      QStringLiteral("ε, рад/с²"),  QStringLiteral("M, Н·м"), QStringLiteral("I, кг·м²"),
      QStringLiteral("Вне допуска")};
  static const QString kTips[kColumns] = {
      QStringLiteral("Номер таблицы"),
      QStringLiteral("Номер строки в таблице"),
      QStringLiteral("Расстояние привесок от оси"),
      QStringLiteral("Масса груза"),
      QStringLiteral("Путь груза"),
      QStringLiteral("Число числовых отсчётов"),
      QStringLiteral("Отсчёт 1, как записан"),
      QStringLiteral("Отсчёт 2, как записан"),
      QStringLiteral("Отсчёт 3, как записан"),
      QStringLiteral("Отсчёт 4, как записан"),
      QStringLiteral("Отсчёт 5, как записан"),
      QStringLiteral("Среднее время падения"),
      QStringLiteral("Выборочное стандартное отклонение"),
      QStringLiteral("Доверительная погрешность среднего при 95 % с учётом цены деления 0,01 с"),
      QStringLiteral("Ускорение груза a = 2h/t²"),
      QStringLiteral("Угловое ускорение ε = a/R"),
      QStringLiteral("Момент силы натяжения M = m·R·(g − a)"),
      QStringLiteral("Момент инерции I = (M − Mтр)/ε"),
      QStringLiteral("Номера отсчётов вне допуска")};
  if (section < 0 || section >= kColumns) return {};
  if (role == Qt::DisplayRole) return kHeaders[section];
  if (role == Qt::ToolTipRole) return kTips[section];
  return {};
}

// --- TFitsModel.

TFitsModel::TFitsModel(QObject* parent) : QAbstractTableModel(parent) {}

void TFitsModel::SetResults(const Results& results) {
  // Always the four lines: only their texts change.
  lines_[kInertia] = results.inertia;
  lines_[kFriction] = results.friction;
  lines_[kFourM0] = results.fourM0;
  lines_[kInertia0] = results.inertia0;
  missing_[kInertia] = missing_[kFriction] = QString::fromStdString(results.dynamicsFitMissing);
  missing_[kFourM0] = missing_[kInertia0] = QString::fromStdString(results.steinerFitMissing);
  emit dataChanged(index(0, 0), index(kLines - 1, kColumns - 1));
}

int TFitsModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kLines;
}

int TFitsModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumns;
}

namespace {

const QString kFitNames[TFitsModel::kLines] = {
    QStringLiteral("I (табл. 2), кг·м²"), QStringLiteral("Mтр (табл. 2), Н·м"),
    QStringLiteral("4m₀ (табл. 1), кг"), QStringLiteral("I₀ (табл. 1), кг·м²")};

}  // namespace

QVariant TFitsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= kLines || index.column() >= kColumns) return {};
  static const QString kMeanings[kLines] = {
      QStringLiteral("Момент инерции крестовины с привесками: наклон прямой M(ε)"),
      QStringLiteral("Момент сил трения: отрезок прямой M(ε) на оси M"),
      QStringLiteral("Учетверённая масса привески: наклон прямой I(r²)"),
      QStringLiteral("Момент инерции крестовины без привесок: отрезок прямой I(r²) на оси I")};
  const std::optional<Comparison>& line = lines_[index.row()];
  switch (role) {
    case Qt::DisplayRole:
      switch (index.column()) {
        case kQuantity:
          return kFitNames[index.row()];
        case kFitted:
          return line ? MeasuredText(line->fitted.value, line->fitted.error)
                      : QStringLiteral("нет данных");
        case kBench:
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
      if (index.column() == kQuantity) return kMeanings[index.row()];
      if (!line && index.column() == kFitted) {
        const QString& missing = missing_[index.row()];
        return missing.isEmpty() ? QStringLiteral("Значение установки не определено")
                                 : QStringLiteral("Прямая не проведена: ") + missing;
      }
      if (index.column() == kFitted && line && !line->fitted.error)
        return QStringLiteral("Погрешность определяется начиная с трёх строк");
      return {};
    default:
      return {};
  }
}

QVariant TFitsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // The rows' headers are hidden, but a screen reader finds them: they are named by their line.
  if (orientation == Qt::Vertical && role == Qt::AccessibleTextRole)
    return section >= 0 && section < kLines ? kFitNames[section] : QVariant();
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  static const QString kHeaders[kColumns] = {
      QStringLiteral("Величина"), QStringLiteral("Получено ± погрешность"),
      QStringLiteral("Установка"), QStringLiteral("Отклонение")};
  return section >= 0 && section < kColumns ? kHeaders[section] : QVariant();
}
