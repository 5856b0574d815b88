#pragma once
// PairWindow, «Сравнение отчётов»: two reports of a group side by side, so that an instructor
// decides on copying from the readings themselves and not from a count. Each report's ten rows
// (the parameter and the five readings as typed), the cells the two share marked in colour with a
// tooltip that says where the same text stands in the other; above them, each shared row with the
// number of its equal cells. The other report is chosen among those the first shares rows with,
// the strongest match first.

#include <QWidget>
#include <cstddef>
#include <vector>

#include "results/group_summary.h"

class QComboBox;
class QLabel;
class QTableWidget;

class PairWindow : public QWidget {
  Q_OBJECT

 public:
  // The report at `index` of `group` beside `other` (one it shares rows with).
  PairWindow(std::vector<oberbeck::results::ReportSummary> group, std::size_t index,
             std::size_t other, QWidget* parent = nullptr);

  // Shows the report at `other` on the right.
  void ShowPartner(std::size_t other);

  std::size_t Index() const { return index_; }
  std::size_t Partner() const { return other_; }
  QTableWidget* Here() const { return here_; }
  QTableWidget* There() const { return there_; }
  QComboBox* Partners() const { return partners_; }
  QLabel* Summary() const { return summary_; }

 private:
  // The row (1..5 within its table) that the grid's row `gridRow` (0..9) of `report` is shared
  // with in the other report of the pair.
  int CounterpartRow(std::size_t report, int gridRow) const;
  void Fill(QTableWidget* table, QLabel* title, std::size_t report,
            const oberbeck::results::SharedCells::Marks& shared);

  std::vector<oberbeck::results::ReportSummary> group_;
  std::size_t index_ = 0;
  std::size_t other_ = 0;
  std::vector<std::size_t> partnerList_;
  QComboBox* partners_ = nullptr;
  QLabel* summary_ = nullptr;
  QLabel* hereTitle_ = nullptr;
  QLabel* thereTitle_ = nullptr;
  QTableWidget* here_ = nullptr;
  QTableWidget* there_ = nullptr;
};

// The reports that report `index` shares rows with, the strongest match first (then in the
// group's order).
std::vector<std::size_t> MatchPartners(const std::vector<oberbeck::results::ReportSummary>& group,
                                       std::size_t index);
