#pragma once
// TGroupWindow, «Обработка результатов группы»: the summary of a group's reports (results/
// group_summary.h) as a table, one line per report, sortable by every column (a click on its
// header); readings out of tolerance, copied rows and unread files are marked in colour with a
// tooltip. Enter or a double click on a line opens that report's processing window; «Сохранить
// таблицу…» writes the summary's CSV, the same bytes as the command line's --csv.

#include <QMap>
#include <QPointer>
#include <QWidget>
#include <vector>

#include "results/group_summary.h"

class QPushButton;
class QTableView;
class TGroupModel;
class TGroupSortModel;

class TGroupWindow : public QWidget {
  Q_OBJECT

 public:
  // `subtitle` says where the reports come from (a folder, or how many files).
  TGroupWindow(std::vector<oberbeck::results::ReportSummary> group, const QString& subtitle,
               QWidget* parent = nullptr);
  ~TGroupWindow() override;

  // Opens the processing window of the report on the view's line `viewRow` (as sorted), or raises
  // it when it is open; for a file that could not be read, an error box with the reader's message.
  void OpenReport(int viewRow);
  // The command of «Сохранить таблицу…»: a file dialog, then the file written or an error box.
  void SaveTableClick();

  TGroupModel* Model() const { return model_; }
  TGroupSortModel* SortedModel() const { return sorted_; }
  QTableView* View() const { return view_; }
  QPushButton* SaveTableButton() const { return saveTable_; }
  // The processing window open for the report at `index` in the group, or null.
  QWidget* ReportWindow(int index) const { return reportWindows_.value(index); }

 private:
  void Build(const QString& subtitle);

  TGroupModel* model_ = nullptr;
  TGroupSortModel* sorted_ = nullptr;
  QTableView* view_ = nullptr;
  QPushButton* saveTable_ = nullptr;
  QMap<int, QPointer<QWidget>> reportWindows_;
};
