#pragma once
// ResultsWindow, "Обработка результатов": the student's readings processed by the core
// (results/results.h). The processed tables (a model/view table with the flagged readings
// marked), the fitted values beside the bench's, the two plots, and the commands that save the CSV
// and the page of tables and plots. It reads its texts from a source: the main window's grid,
// which it follows live (every change of a text schedules one recomputation, coalesced by a
// zero-time single-shot timer), or a report read from a file.

#include <QSize>
#include <QStringList>
#include <QWidget>
#include <functional>

#include "report/report.h"
#include "results/results.h"

class QChartView;
class QLabel;
class QPushButton;
class QTableView;
class QTimer;
class FitsModel;
class RowsModel;

class ResultsWindow : public QWidget {
  Q_OBJECT

 public:
  // Where the window reads its texts: the main window's grid, or a report read from a file.
  using Source = std::function<oberbeck::ReportTexts()>;

  // `subtitle` says where the texts come from (shown in the window and on the saved page);
  // `sourceFile` is the report they were read from, or empty: the window is titled with its name,
  // its save dialogs start in its folder, and no save replaces it.
  ResultsWindow(Source source, const QString& subtitle, const QString& sourceFile = {},
                QWidget* parent = nullptr);
  ~ResultsWindow() override;

  // Recomputes once the events pending now have been handled (any number of calls, one pass).
  void ScheduleRecompute();
  // Recomputes at once.
  void Recompute();

  const oberbeck::results::Results& CurrentResults() const { return results_; }
  // How many times the results were computed (for the tests of the coalescing).
  int RecomputeCount() const { return recomputeCount_; }

  // The commands of the two buttons: a file dialog, then the file written or an error box.
  void SaveTableClick();
  void SavePlotsClick();

  ::RowsModel* RowsModel() const { return rowsModel_; }
  ::FitsModel* FitsModel() const { return fitsModel_; }
  QTableView* RowsView() const { return rowsView_; }
  QTableView* FitsView() const { return fitsView_; }
  QChartView* DynamicsChart() const { return dynamicsView_; }
  QChartView* SteinerChart() const { return steinerView_; }
  QWidget* Legend() const { return legend_; }
  // What the core says is missing or why a line is not drawn (hidden when it says nothing).
  QLabel* Notes() const { return notes_; }
  QPushButton* SaveTableButton() const { return saveTable_; }
  QPushButton* SavePlotsButton() const { return savePlots_; }
  QPushButton* CloseButton() const { return close_; }

 private:
  void Build();
  QString SourceFolder() const;
  void FitRowsToRoom();

  Source source_;
  QString subtitle_;
  QStringList sources_;  // the report read, when the texts come from one
  oberbeck::results::Results results_;
  int recomputeCount_ = 0;
  QTimer* recomputeTimer_ = nullptr;
  ::RowsModel* rowsModel_ = nullptr;
  ::FitsModel* fitsModel_ = nullptr;
  QTableView* rowsView_ = nullptr;
  QTableView* fitsView_ = nullptr;
  QChartView* dynamicsView_ = nullptr;
  QChartView* steinerView_ = nullptr;
  QWidget* legend_ = nullptr;
  QLabel* flaggedNote_ = nullptr;
  QLabel* notes_ = nullptr;
  QSize room_;             // the screen's available area less the window's frame
  int allRowsHeight_ = 0;  // the rows' table with all ten rows
  int fewRowsHeight_ = 0;  // ... with four (and room for the scroll bar too)
  QPushButton* saveTable_ = nullptr;
  QPushButton* savePlots_ = nullptr;
  QPushButton* close_ = nullptr;
};

// Sets up a window of the processing (a report's or a group's): its object name, title, icon and
// font, and the label that says where its readings come from, which it returns.
QLabel* SetUpProcessingWindow(QWidget* window, const QString& name, const QString& title,
                              const QString& subtitle);
