/*
 * Shows two reports of a group in two equal grids and marks the cells whose text they share. The
 * constructor keeps its own group, ranks the partners with MatchPartners, builds the widgets and
 * ends in ShowPartner, which a choice in the combo box reaches as well. ShowPartner stores the
 * partner in other_ before anything else, because Fill and CounterpartRow read it to tell the two
 * sides of the pair apart. It then lists the shared rows and has Fill rebuild both grids from one
 * result of ShareCells.
 */
#include "results/pair_window.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>

#include "errors/guard.h"
#include "results/group_model.h"
#include "results/number_text.h"
#include "results/results_window.h"

using oberbeck::results::CopiedRow;
using oberbeck::results::ReportSummary;

namespace {

const QString kTitle = QStringLiteral("Сравнение отчётов");

QString FileName(const ReportSummary& report) {
  return QString::fromStdString(report.file);
}

// The largest number of equal cells in one shared row, not their sum: rows with 3 and 5 equal
// cells give 5. A report that shares nothing with `other` gives 0.
int Strongest(const ReportSummary& report, std::size_t other) {
  int strongest = 0;
  for (const CopiedRow& copy : report.copies)
    if (copy.other == other) strongest = std::max(strongest, copy.sameCells);
  return strongest;
}

// A grid without items, which Fill puts in at each change of partner. Column 0 is for the
// parameter and the readings start at column 1, hence the extra column here and the `1 + k` in
// Fill.
QTableWidget* MakeTable(QWidget* parent, const char* name) {
  auto* table = new QTableWidget(oberbeck::kRows, 1 + oberbeck::kMeasurements, parent);
  table->setObjectName(QString::fromLatin1(name));
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setSelectionMode(QAbstractItemView::SingleSelection);
  // Tab leaves the grid for the next widget instead of walking through its cells.
  table->setTabKeyNavigation(false);
  table->setWordWrap(false);
  QStringList headers = {QStringLiteral("r или m")};
  for (int k = 1; k <= oberbeck::kMeasurements; ++k) headers << QStringLiteral("t%1, с").arg(k);
  table->setHorizontalHeaderLabels(headers);
  QStringList rows;
  // TableOfRow and RowInTable count rows from 1, while the grid counts from 0. The header joins
  // the two numbers, so "2.3" is row 3 of table 2.
  for (int row = 1; row <= oberbeck::kRows; ++row)
    rows << QStringLiteral("%1.%2").arg(oberbeck::TableOfRow(row)).arg(oberbeck::RowInTable(row));
  table->setVerticalHeaderLabels(rows);
  table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 8);
  return table;
}

}  // namespace

// `index` must lie within the group, as it is not checked. A partner named by several shared rows
// is listed once, and a report without shared rows gives an empty list.
std::vector<std::size_t> MatchPartners(const std::vector<ReportSummary>& group, std::size_t index) {
  std::vector<std::size_t> partners;
  for (const CopiedRow& copy : group[index].copies)
    if (std::find(partners.begin(), partners.end(), copy.other) == partners.end())
      partners.push_back(copy.other);
  // The strongest match first: the one chance gives least often.
  const auto rarest = [&](std::size_t other) {
    // A partner is ranked by its rarest row alone. With rows expected 0.5 and 0.001 times it
    // counts as 0.001, and so comes before a partner whose rarest row is expected 0.02 times.
    // Infinity as the start lets the first finite value replace it.
    double expected = std::numeric_limits<double>::infinity();
    for (const CopiedRow& copy : group[index].copies)
      if (copy.other == other) expected = std::min(expected, copy.expected);
    return expected;
  };
  // The stable sort leaves partners of equal rank in the order in which the copies first name
  // them.
  std::stable_sort(partners.begin(), partners.end(),
                   [&](std::size_t a, std::size_t b) { return rarest(a) < rarest(b); });
  return partners;
}

// The argument is moved into group_, so everything below must read the member and not `group`.
PairWindow::PairWindow(std::vector<ReportSummary> group, std::size_t index, std::size_t other,
                       QWidget* parent)
    : QWidget(parent, Qt::Window), group_(std::move(group)), index_(index) {
  SetUpProcessingWindow(this, QStringLiteral("PairWindow"), kTitle, {})->hide();
  partnerList_ = MatchPartners(group_, index_);

  auto* partnersLabel = new QLabel(QStringLiteral("&Сравнить с отчётом:"), this);
  partners_ = new QComboBox(this);
  partners_->setObjectName(QStringLiteral("Partners"));
  // Items are added in the order of partnerList_, so an item's index in the box is also its index
  // in the list. The slot below relies on this.
  for (const std::size_t partner : partnerList_) {
    partners_->addItem(QStringLiteral("%1 (совпадение до %2 из %3 ячеек)")
                           .arg(FileName(group_[partner]))
                           .arg(Strongest(group_[index_], partner))
                           .arg(oberbeck::kMeasurements));
  }
  partnersLabel->setBuddy(partners_);
  // Connected only after the items are in: the first item added to an empty box makes it current
  // and emits this signal, which would call ShowPartner before the labels and grids exist. The
  // range check also covers -1, the index of a box with nothing chosen.
  connect(partners_, &QComboBox::currentIndexChanged, this, Guarded([this](int k) {
            if (k >= 0 && static_cast<std::size_t>(k) < partnerList_.size())
              ShowPartner(partnerList_[static_cast<std::size_t>(k)]);
          }));

  summary_ = new QLabel(this);
  summary_->setObjectName(QStringLiteral("PairSummary"));
  summary_->setTextFormat(Qt::PlainText);
  summary_->setWordWrap(true);
  summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // Fill writes the file names here with a mnemonic, and the buddies set below let that key move
  // the focus to the grid.
  hereTitle_ = new QLabel(this);
  thereTitle_ = new QLabel(this);
  here_ = MakeTable(this, "HereTable");
  there_ = MakeTable(this, "ThereTable");
  hereTitle_->setBuddy(here_);
  thereTitle_->setBuddy(there_);

  auto* legend = new QLabel(
      QStringLiteral("Цветом отмечены ячейки с одним и тем же текстом в совпавших строках; "
                     "подсказка над ячейкой говорит, где она в другом отчёте."),
      this);
  legend->setWordWrap(true);
  auto* close = new QPushButton(QStringLiteral("&Закрыть"), this);
  close->setAutoDefault(false);
  connect(close, &QPushButton::clicked, this, &QWidget::close);
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  escape->setContext(Qt::WindowShortcut);
  connect(escape, &QShortcut::activated, this, &QWidget::close);

  auto* layout = new QVBoxLayout(this);
  auto* choose = new QHBoxLayout;
  choose->addWidget(partnersLabel);
  choose->addWidget(partners_, 1);
  layout->addLayout(choose);
  layout->addWidget(summary_);
  auto* tables = new QGridLayout;
  tables->addWidget(hereTitle_, 0, 0);
  tables->addWidget(thereTitle_, 0, 1);
  tables->addWidget(here_, 1, 0);
  tables->addWidget(there_, 1, 1);
  layout->addLayout(tables, 1);
  layout->addWidget(legend);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(close);
  layout->addLayout(buttons);

  // An `other` that is not among the partners falls back to the first, the strongest match.
  const auto at = std::find(partnerList_.begin(), partnerList_.end(), other);
  partners_->setCurrentIndex(
      at == partnerList_.end() ? 0 : static_cast<int>(at - partnerList_.begin()));
  // Called directly because setCurrentIndex emits nothing when the index stays the same, as with
  // the first partner, which is current already. For a later partner the signal has filled the
  // grids and this call repeats it with the same result. With no partners at all, `other` is shown
  // as given.
  ShowPartner(at == partnerList_.end() ? (partnerList_.empty() ? other : partnerList_.front())
                                       : other);
}

void PairWindow::ShowPartner(std::size_t other) {
  other_ = other;
  // One call of arg with all three strings replaces the places in a single pass, so a "%1" inside
  // a file name is left as it is.
  setWindowTitle(QStringLiteral("%1 и %2 — %3")
                     .arg(QFileInfo(FileName(group_[index_])).fileName(),
                          QFileInfo(FileName(group_[other_])).fileName(), kTitle));
  QStringList lines;
  for (const CopiedRow& copy : oberbeck::results::CopiesByStrength(group_[index_])) {
    if (copy.other != other_) continue;
    const std::string word = oberbeck::results::StrengthWord(copy.strength);
    // The place %1 stands twice and is filled by one argument, because a copied row has a single
    // table number for both reports. The strength word brings its own comma, so that an empty word
    // leaves no stray one.
    lines << QStringLiteral(
                 "табл. %1, строка %2 = табл. %1, строка %3: равны %4 из %5 ячеек%6 (%7)")
                 .arg(copy.table)
                 .arg(copy.row)
                 .arg(copy.otherRow)
                 .arg(copy.sameCells)
                 .arg(oberbeck::kMeasurements)
                 .arg(word.empty() ? QString() : QStringLiteral(", ") + CoreText(word))
                 .arg(CoreText(oberbeck::results::ExpectationText(copy.expected)));
  }
  summary_->setText(lines.join(QLatin1Char('\n')));
  // One call gives two sets of marks, since a shared row can have different numbers in the two
  // reports: `here` goes by the rows of index_, `there` by those of other_.
  const oberbeck::results::SharedCells shared =
      oberbeck::results::ShareCells(group_, index_, other_);
  Fill(here_, hereTitle_, index_, shared.here);
  Fill(there_, thereTitle_, other_, shared.there);
}

// The copies are stored from the side of index_, so they are read in one direction for that report
// and in the other for its partner. With a copy in table 1 from row 2 to row 4, grid row 1 of the
// left report gives 4, and grid row 3 of the right one gives 2. The first copy that fits decides.
int PairWindow::CounterpartRow(std::size_t report, int gridRow) const {
  const int table = oberbeck::TableOfRow(gridRow + 1);
  const int row = oberbeck::RowInTable(gridRow + 1);
  for (const CopiedRow& copy : group_[index_].copies) {
    if (copy.other != other_ || copy.table != table) continue;
    if (report == index_ && copy.row == row) return copy.otherRow;
    if (report != index_ && copy.otherRow == row) return copy.row;
  }
  // No copy names this row, so its own number is returned. Fill asks only for marked cells.
  return row;
}

// Each call sets new items, and the grid deletes those they replace, so no colour or tooltip of
// the former partner remains.
void PairWindow::Fill(QTableWidget* table, QLabel* title, std::size_t report,
                      const oberbeck::results::SharedCells::Marks& shared) {
  const ReportSummary& summary = group_[report];
  const std::size_t partner = report == index_ ? other_ : index_;
  // The leading "&" makes the name's first character the mnemonic, and each "&" within the name is
  // doubled to be shown as itself: "A&B" becomes "&A&&B".
  title->setText(
      QStringLiteral("&%1").arg(FileName(summary).replace(QLatin1Char('&'), QStringLiteral("&&"))));
  table->setAccessibleName(QStringLiteral("Отчёт %1").arg(FileName(summary)));
  // One pair of colours serves every shared cell, whatever the strength of the copied row it
  // belongs to.
  const QColor ground = GroupMarkBackground(GroupModel::Mark::CopiesStrong);
  const QColor ink = GroupMarkText(GroupModel::Mark::CopiesStrong);
  for (int row = 0; row < oberbeck::kRows; ++row) {
    const auto r = static_cast<std::size_t>(row);
    auto* param = new QTableWidgetItem(QString::fromStdString(summary.texts.Param[r]));
    table->setItem(row, 0, param);
    for (int k = 0; k < oberbeck::kMeasurements; ++k) {
      const auto c = static_cast<std::size_t>(k);
      auto* item = new QTableWidgetItem(QString::fromStdString(summary.texts.Cell[r][c]));
      item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      if (shared[r][c]) {
        item->setBackground(ground);
        item->setForeground(ink);
        QFont bold = table->font();
        bold.setBold(true);
        item->setFont(bold);
        const QString tip = QStringLiteral("Тот же текст, что в «%1», табл. %2, строка %3")
                                .arg(FileName(group_[partner]))
                                .arg(oberbeck::TableOfRow(row + 1))
                                .arg(CounterpartRow(report, row));
        item->setToolTip(tip);
        // The tooltip's text again, for screen readers.
        item->setData(Qt::AccessibleDescriptionRole, tip);
      }
      table->setItem(row, 1 + k, item);
    }
  }
  // Both reports whole, all ten rows and every column, without scrolling.
  table->resizeColumnsToContents();
  // With the scroll bars off, cells outside the grid could not be reached by them, so the minimum
  // size has to hold both headers, all sections and the frame on either side. It is measured after
  // the columns are fitted, and anew at each fill, as another report's texts can be wider.
  table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  table->setMinimumSize(table->verticalHeader()->width() + table->horizontalHeader()->length() +
                            2 * table->frameWidth(),
                        table->horizontalHeader()->height() + table->verticalHeader()->length() +
                            2 * table->frameWidth());
}
