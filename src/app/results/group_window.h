#pragma once
// GroupWindow, «Обработка результатов группы»: the summary of a group's reports (results/
// group_summary.h) as a table, one line per report, sortable by every column (a click on its
// header, or the «Сортировка» choice from the keyboard); the marks in colour with a tooltip, and
// everything the current line says, whole, under the table. Enter or a double click on a line
// opens that report's processing window, on its «Совпадения» the two reports side by side;
// «Сохранить таблицу…» writes the summary's CSV, the same bytes as the command line's --csv.

#include <QMap>
#include <QPointer>
#include <QWidget>
#include <vector>

#include "results/group_summary.h"
#include "results/pair_window.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTableView;
class GroupModel;
class GroupSortModel;

class GroupWindow : public QWidget {
  Q_OBJECT

 public:
  // `subtitle` says where the reports come from (a folder, or how many files).
  GroupWindow(std::vector<oberbeck::results::ReportSummary> group, const QString& subtitle,
              QWidget* parent = nullptr);
  ~GroupWindow() override;

  // Opens the processing window of the report on the view's line `viewRow` (as sorted), or raises
  // it when it is open; for a file that could not be read, an error box with the reader's message.
  void OpenReport(int viewRow);
  // Opens the side-by-side view of the report on the view's line `viewRow` and the report it
  // shares most with; nothing for a line without shared rows.
  void OpenPair(int viewRow);
  // The command of «Сохранить таблицу…»: a file dialog, then the file written or an error box.
  void SaveTableClick();

  GroupModel* Model() const { return model_; }
  GroupSortModel* SortedModel() const { return sorted_; }
  QTableView* View() const { return view_; }
  QPushButton* SaveTableButton() const { return saveTable_; }
  QPushButton* PairButton() const { return pair_; }
  QComboBox* SortColumn() const { return sortColumn_; }
  QCheckBox* SortDescending() const { return sortDescending_; }
  QLabel* Details() const { return details_; }
  // The processing window open for the report at `index` in the group, or null.
  QWidget* ReportWindow(int index) const { return reportWindows_.value(index); }
  // The side-by-side view open now, or null.
  ::PairWindow* PairWindow() const { return pairWindow_; }

 private:
  void Build(const QString& subtitle);
  void ShowCurrent();
  void SortFromChoice();
  void SortChanged(int column, Qt::SortOrder order);

  GroupModel* model_ = nullptr;
  GroupSortModel* sorted_ = nullptr;
  QTableView* view_ = nullptr;
  QString viewDescription_;
  QLabel* details_ = nullptr;
  QComboBox* sortColumn_ = nullptr;
  QCheckBox* sortDescending_ = nullptr;
  QPushButton* saveTable_ = nullptr;
  QPushButton* pair_ = nullptr;
  QMap<int, QPointer<QWidget>> reportWindows_;
  QPointer<::PairWindow> pairWindow_;
};
