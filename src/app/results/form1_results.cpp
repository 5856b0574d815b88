// The main window's part in the processing of the readings: the popup commands
// "Открыть результаты…" (N2) and "Обработка результатов…" (N3), the live link from the grid to the
// processing window, and the question that keeps readings from being lost when the window closes.
//
// Lost readings: Grid compares its texts with those of the start-up, of every successful save
// (N1Click) and of every successful open (grid/grid_model.h). Closing with nothing changed closes
// at once, as the program always did; otherwise a question offers to save the readings first.

#include <QCloseEvent>
#include <QFile>

#include "errors/error_box.h"
#include "errors/guard.h"
#include "errors/question_box.h"
#include "file_dialog/file_dialog.h"
#include "report/report_reader.h"
#include "results/results_window.h"
#include "shell/form1.h"
#include "startup/application.h"
#include "system/core_path.h"

QWidget* TForm1::ResultsWindow() const {
  return resultsWindow_;
}

// Opening is refused while the load falls: the run reads h at the stop and writes the reading into
// the selected cell, and neither may change under it. During the hold and the return, as at rest,
// the file's texts simply replace the grid's (the switches, the selected cell and the run's state
// stay as they are).
void TForm1::N2Click() {
  if (State.Running) {
    ShowErrorBox(
        this, ApplicationTitle(),
        QStringLiteral("Во время опыта открыть результаты нельзя: сначала нажмите «Стоп»."));
    return;
  }
  FileRequest request;
  request.caption = QStringLiteral("Открыть результаты");
  request.filters = {QStringLiteral("Результаты измерений (*.html)"),
                     QStringLiteral("Все файлы (*)")};
  const FileChoice choice = ChooseFile(this, request);
  if (choice.path.isEmpty()) return;
  // A file that cannot be read or is not such a page throws: the guard shows why, and the grid
  // stays as it was.
  const oberbeck::ReportTexts texts = oberbeck::ReadReportFile(CorePath(choice.path));
  if (State.Running) return;  // a run cannot start while the dialog is open; to be safe
  Grid.SetTexts(texts);
  Grid.MarkSaved();  // what is in the file is not lost by closing
}

void TForm1::N3Click() {
  if (resultsWindow_ == nullptr) {
    auto* window = new ::ResultsWindow([this] { return Grid.Texts(); },
                                       QStringLiteral("Отсчёты из таблиц главного окна"), {}, this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    connect(this, &TForm1::gridTextsChanged, window, &ResultsWindow::ScheduleRecompute);
    resultsWindow_ = window;
  }
  resultsWindow_->show();
  resultsWindow_->setWindowState(resultsWindow_->windowState() & ~Qt::WindowMinimized);
  resultsWindow_->raise();
  resultsWindow_->activateWindow();
}

void TForm1::closeEvent(QCloseEvent* event) {
  // Should the question itself fail, the window stays open with its readings.
  event->ignore();
  RunGuarded([&] { event->setAccepted(!Grid.ChangedSinceSave() || AskToSave()); });
  // The processing window belongs to the bench and goes with it.
  if (event->isAccepted() && resultsWindow_ != nullptr) resultsWindow_->close();
}

bool TForm1::AskToSave() {
  switch (
      AskYesNoCancel(this, ApplicationTitle(), QStringLiteral("Сохранить результаты измерений?"))) {
    case QuestionAnswer::Yes:
      // A failed save shows the program's usual error box with its message; the window stays.
      return RunGuarded([this] { N1Click(); });
    case QuestionAnswer::No:
      return true;
    case QuestionAnswer::Cancel:
      break;
  }
  return false;
}
