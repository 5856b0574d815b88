#pragma once
// What the Qt Tests of the processing window share: a fresh working directory, two grids of
// texts, the file dialogs and boxes of the saves answered, and the main window's processing window
// opened and closed again.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <memory>

#include "file_dialog/file_dialog.h"
#include "report/report.h"
#include "results/results.h"
#include "results/results_window.h"
#include "run_test_support.h"
#include "shell/form1.h"
#include "simulation/dynamics.h"

namespace resultstest {

const QString kReportName = QStringLiteral("Результаты измерений.html");

// Works in a fresh directory and goes back to the previous one at the end.
class WorkingDirectory {
 public:
  WorkingDirectory() : previous_(QDir::currentPath()) { QDir::setCurrent(dir_.path()); }
  ~WorkingDirectory() { QDir::setCurrent(previous_); }
  QString path() const { return dir_.path(); }
  QString file(const QString& name = kReportName) const { return dir_.filePath(name); }

 private:
  QTemporaryDir dir_;
  QString previous_;
};

// A grid of realistic readings: the fall times of the bench's own dynamics for h = 0,40 m, table 1
// at m = 0,100 kg with r = 0,05 ... 0,25 m, table 2 at r = 0,17 m with m = 0,05 ... 0,25 kg, each
// time to two decimals and the five readings of a row spread by a hundredth or two.
inline oberbeck::ReportTexts FilledTexts() {
  oberbeck::ReportTexts texts;
  texts.Hfield = "0,40";
  texts.Mfield = "0,100";
  texts.Rfield = "0,17";
  const double h = 0.40;
  const double spread[5] = {0.0, 0.01, -0.01, 0.0, 0.02};
  for (int i = 0; i < 10; ++i) {
    const double r = i < 5 ? 0.05 * (i + 1) : 0.17;
    const double m = i < 5 ? 0.100 : 0.05 * (i - 4);
    const double eps = oberbeck::AngularAcceleration(oberbeck::InertiaOfWeights(r), m);
    const double t = std::sqrt(2 * h / (eps * 0.025));
    texts.Param[i] = QString::number(i < 5 ? r : m, 'f', 2).replace('.', ',').toStdString();
    for (int j = 0; j < 5; ++j)
      texts.Cell[i][j] = QString::number(t + spread[j], 'f', 2).replace('.', ',').toStdString();
  }
  return texts;
}

inline oberbeck::ReportTexts EmptyTexts() {
  oberbeck::ReportTexts texts;
  texts.Hfield = "0,40";
  texts.Mfield = "0,050";
  texts.Rfield = "0,17";
  return texts;
}

// The files, the file dialogs and the boxes of the saves.

inline const QString kTitle = QStringLiteral("Лабораторная работа №1.3");

inline bool WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

inline QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file dialogs answer at once with `path` and `filter`; the requests are kept.
struct DialogAnswers {
  QString path;
  QString filter;
  QList<FileRequest> requests;
};

inline std::shared_ptr<DialogAnswers> AnswerFileDialogs(const QString& path,
                                                        const QString& filter = {}) {
  auto answers = std::make_shared<DialogAnswers>();
  answers->path = path;
  answers->filter = filter;
  SetFileDialogHook([answers](QWidget*, const FileRequest& request) {
    answers->requests << request;
    return FileChoice{answers->path, answers->filter};
  });
  return answers;
}

inline bool IsErrorBox(QWidget* w) {
  return w->objectName() == QLatin1String("ErrorBox");
}
inline bool IsQuestionBox(QWidget* w) {
  return w->objectName() == QLatin1String("QuestionBox");
}

inline std::shared_ptr<runtest::ModalSeen> CloseErrorBox(int timeoutMs = 10000) {
  auto seen = std::make_shared<runtest::ModalSeen>();
  runtest::AnswerModal(
      seen, IsErrorBox, [](QWidget* w) { runtest::PressButton(w, QStringLiteral("OK")); },
      timeoutMs);
  return seen;
}

// Answers the close question with the button captioned `caption`, or with Escape when empty.
inline std::shared_ptr<runtest::ModalSeen> AnswerQuestion(const QString& caption) {
  auto seen = std::make_shared<runtest::ModalSeen>();
  runtest::AnswerModal(seen, IsQuestionBox, [caption](QWidget* w) {
    if (caption.isEmpty())
      QTest::keyClick(w, Qt::Key_Escape);
    else
      runtest::PressButton(w, caption);
  });
  return seen;
}

// The CSV of what the main window's grid holds now.
inline QByteArray CsvOfGrid() {
  return QByteArray::fromStdString(
      oberbeck::results::ResultsCsv(oberbeck::results::ProcessResults(Form1->GridTexts())));
}

// The main window's processing window while it is open.
inline ::ResultsWindow* ProcessingWindow() {
  return qobject_cast<::ResultsWindow*>(Form1->ResultsWindow());
}

// The grid as at start-up with nothing to lose, and no window of the processing.
inline void ResetBench() {
  runtest::CancelPendingAnswers();
  SetFileDialogHook({});
  if (::ResultsWindow* window = ProcessingWindow()) {
    window->close();
    QTRY_VERIFY(ProcessingWindow() == nullptr);
  }
  Form1->SetGridTexts(EmptyTexts());
  WorkingDirectory cwd;
  Form1->N1Click();  // the snapshot: nothing changed since this save
  if (!Form1->isVisible()) {
    Form1->show();
    (void)QTest::qWaitForWindowExposed(Form1);
  }
}

inline ::ResultsWindow* OpenProcessing() {
  Form1->N3->trigger();
  ::ResultsWindow* window = ProcessingWindow();
  if (window != nullptr) (void)QTest::qWaitForWindowExposed(window);
  return window;
}

}  // namespace resultstest
