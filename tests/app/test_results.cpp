// The processing of the readings through the real main window: the popup's commands,
// the processing window that follows the grid live (its saves: test_results_save.cpp), the question
// that keeps readings from being lost when the window closes, and the reopening of a saved report.

#include <QAction>
#include <QChart>
#include <QChartView>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScatterSeries>
#include <QTableView>
#include <QTest>

#include "file_dialog/file_dialog.h"
#include "report/report.h"
#include "report/report_reader.h"
#include "results/results.h"
#include "results/results_model.h"
#include "results/results_window.h"
#include "results_test_support.h"
#include "run_test_support.h"

using namespace resultstest;

// Drives the one main window, Form1, as a user would and checks what the grid, the processing
// window, the close question and the report file show in return. Each test starts from
// ResetBench(), puts texts into the grid through SetGridTexts() or single fields, and then acts
// through a command, a key or close(). Expected values mostly come from the core functions run on
// the same texts, so these tests check the wiring and the display rather than the formulas.
// Answers to modal boxes and file dialogs must be set up before the action that opens them. The
// processing window catches up with the grid later, through the event loop, so its checks are
// polled.
class TestResults : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void cleanupTestCase();

  void popupHasTheThreeCommands();
  void windowOpensFromThePopup();
  void theCommandRaisesTheOpenWindow();
  void escapeClosesTheWindow();
  void keyboardReachesEverything();
  void windowFollowsTheGridLive();
  void updatesAreCoalesced();
  void flaggedReadingsAreMarked();
  void noteWhenTable2IsMissing();
  void numbersHaveADecimalComma();
  void closeWithoutChangesAsksNothing();
  void changeTypedBackAsksNothing();
  void closeQuestionYesSaves();
  void closeQuestionYesWithAFailedSaveStays();
  void closeQuestionNoCloses();
  void closeQuestionCancelKeeps();
  void closeQuestionEscapeKeeps();
  void reopenGivesTheSavedGrid();
  void invalidFileLeavesTheGrid_data();
  void invalidFileLeavesTheGrid();
  void openingIsRefusedDuringARun();
  void openingTheWindowIsFast();
};

void TestResults::initTestCase() {
  // Closing the main window here must not end the test program.
  qApp->setQuitOnLastWindowClosed(false);
}

// Qt Test runs this before every test function and every data row, so the five rows of
// invalidFileLeavesTheGrid do not inherit each other's grid.
void TestResults::init() {
  ResetBench();
}

// There is no per-test cleanup(): init() clears away what the previous test left, and this call
// does the same after the last one.
void TestResults::cleanupTestCase() {
  ResetBench();
}

void TestResults::popupHasTheThreeCommands() {
  const QList<QAction*> actions = Form1->PopupMenu1->actions();
  QCOMPARE(actions.size(), 5);  // and after a separator, the sound cue's switch
  // Comparing pointers pins the order in the menu apart from the wording, which is checked below.
  QCOMPARE(actions[0], Form1->N1);
  QCOMPARE(actions[1], Form1->N2);
  QCOMPARE(actions[2], Form1->N3);
  QCOMPARE(Form1->N1->text(), QStringLiteral("Сохранить результаты измерений в файл"));
  QCOMPARE(Form1->N2->text(), QStringLiteral("Открыть результаты…"));
  QCOMPARE(Form1->N3->text(), QStringLiteral("Обработка результатов…"));
}

void TestResults::windowOpensFromThePopup() {
  // Through the menu as a user picks it: opened by a right click, the third command chosen.
  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(100, 400),
                          Form1->mapToGlobal(QPoint(100, 400)));
  // The event is delivered synchronously, but the menu's visibility is still polled, so the test
  // holds whether the menu opens at once or later.
  QApplication::sendEvent(Form1, &event);
  QTRY_VERIFY(Form1->PopupMenu1->isVisible());
  // Making N3 the active action lets Return choose it without counting arrow presses, which would
  // depend on the entries before it.
  Form1->PopupMenu1->setActiveAction(Form1->N3);
  QTest::keyClick(Form1->PopupMenu1, Qt::Key_Return);
  QTRY_VERIFY(ProcessingWindow() != nullptr);
  ::ResultsWindow* window = ProcessingWindow();
  QVERIFY(QTest::qWaitForWindowExposed(window));
  QCOMPARE(window->windowTitle(), QStringLiteral("Обработка результатов"));
  // The button text carries an ampersand as its mnemonic mark; it is removed so that the wording
  // is compared without regard to which letter is marked.
  QCOMPARE(window->SaveTableButton()->text().remove('&'), QStringLiteral("Сохранить таблицу…"));
  QCOMPARE(window->SavePlotsButton()->text().remove('&'), QStringLiteral("Сохранить графики…"));
  // Everything a user reaches has a name for a screen reader.
  for (QWidget* w :
       {static_cast<QWidget*>(window->RowsView()), static_cast<QWidget*>(window->FitsView()),
        static_cast<QWidget*>(window->DynamicsChart()),
        static_cast<QWidget*>(window->SteinerChart())})
    QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(w->objectName()));
  // The axes are titled with their units.
  QStringList titles;
  for (QChartView* view : {window->DynamicsChart(), window->SteinerChart()})
    for (QAbstractAxis* axis : view->chart()->axes()) titles << axis->titleText();
  // The order follows the loops: both axes of the dynamics chart first, then both of the Steiner
  // chart. A swapped pair of axes therefore fails as well as a wrong title.
  QCOMPARE(titles, (QStringList{"ε, рад/с²", "M, Н·м", "r², м²", "I, кг·м²"}));
  // The main window is as it was: its size and the save command first.
  QCOMPARE(Form1->size(), QSize(788, 536));
}

void TestResults::theCommandRaisesTheOpenWindow() {
  ::ResultsWindow* first = OpenProcessing();
  QVERIFY(first != nullptr);
  // Minimised first, so that the command has to restore the existing window and not merely find
  // it.
  first->showMinimized();
  Form1->N3->trigger();
  QCOMPARE(ProcessingWindow(), first);
  QVERIFY(first->isVisible());
  QVERIFY(!first->isMinimized());
  // ProcessingWindow() hands back one window, so a second one could go unnoticed; counting the
  // top-level widgets of this type rules that out.
  int windows = 0;
  for (QWidget* top : QApplication::topLevelWidgets())
    windows += qobject_cast<::ResultsWindow*>(top) != nullptr;
  QCOMPARE(windows, 1);
}

void TestResults::escapeClosesTheWindow() {
  ::ResultsWindow* window = OpenProcessing();
  QVERIFY(window != nullptr);
  window->activateWindow();
  QTRY_VERIFY(window->isActiveWindow());
  QTest::keyClick(window, Qt::Key_Escape);
  // The window is looked up afresh on each poll. The pointer taken above must not be used from
  // here on, since the window it points to may be deleted.
  QTRY_VERIFY(ProcessingWindow() == nullptr);  // closed and gone
}

// Tab goes through the tables, the plots and the buttons in order; each button has its mnemonic.
void TestResults::keyboardReachesEverything() {
  ::ResultsWindow* window = OpenProcessing();
  QVERIFY(window != nullptr);
  window->activateWindow();
  // QApplication::focusWidget() is null while no window of the program is active, so the Tab steps
  // below depend on this wait.
  QTRY_VERIFY(window->isActiveWindow());
  window->RowsView()->setFocus(Qt::TabFocusReason);
  const QList<QWidget*> order = {window->FitsView(),        window->DynamicsChart(),
                                 window->SteinerChart(),    window->SaveTableButton(),
                                 window->SavePlotsButton(), window->CloseButton()};
  // Each Tab goes to whichever widget has the focus now, so a wrong step fails at that step.
  // QTableView by default uses Tab to move between its cells; reaching the next widget needs the
  // tables to let the key out.
  for (QWidget* next : order) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), next);
  }
  for (QPushButton* button :
       {window->SaveTableButton(), window->SavePlotsButton(), window->CloseButton()})
    QVERIFY2(button->text().contains(QLatin1Char('&')), qPrintable(button->text()));
}

void TestResults::windowFollowsTheGridLive() {
  ::ResultsWindow* window = OpenProcessing();
  QVERIFY(window != nullptr);
  // An empty grid gives no rows and no fit, which is the baseline for the changes below.
  QCOMPARE(window->RowsModel()->rowCount(), 0);
  QVERIFY(!window->CurrentResults().dynamicsFit);

  // A parameter typed from the keyboard and a reading written into a cell, as «Да» writes it.
  Form1->ParamEdit[6]->setFocus();
  QTest::keyClicks(Form1->ParamEdit[6], QStringLiteral("0,1"));
  Form1->SetCellText(6, 1, "3,21");
  QTRY_COMPARE(window->RowsModel()->rowCount(), 1);
  // With a single reading the mean is that reading: "3,21" goes in and comes out with three
  // decimals as "3,210".
  const QModelIndex mean = window->RowsModel()->index(0, RowsModel::kTMean);
  QCOMPARE(mean.data().toString(), QStringLiteral("3,210"));

  // The whole grid: the window shows what the core computes from it.
  Form1->SetGridTexts(FilledTexts());
  // Computed here from the texts as the grid now holds them, so the comparison also covers the way
  // they pass from the grid to the window.
  const oberbeck::results::Results expected = oberbeck::results::ProcessResults(Form1->GridTexts());
  QTRY_COMPARE(window->RowsModel()->rowCount(), static_cast<int>(expected.rows.size()));
  QVERIFY(window->CurrentResults().dynamicsFit.has_value());
  QCOMPARE(window->CurrentResults().dynamicsFit->slope.value, expected.dynamicsFit->slope.value);
  // The CSV text puts the results side by side in one comparison, and a mismatch is printed in
  // readable form.
  QCOMPARE(QString::fromStdString(oberbeck::results::ResultsCsv(window->CurrentResults())),
           QString::fromStdString(oberbeck::results::ResultsCsv(expected)));
  // The plots have their points.
  int points = 0;
  // The chart's fitted line is a series too; the cast keeps to scatter series, so the ends of a
  // line are not counted as points.
  for (QAbstractSeries* series : window->DynamicsChart()->chart()->series())
    if (auto* scatter = qobject_cast<QScatterSeries*>(series)) points += scatter->count();
  int rows2 = 0;
  // A point needs both coordinates, so a row counts here if it belongs to table 2 and has both eps
  // and M. Rows of the other table must not appear in this plot.
  for (const auto& row : expected.rows) rows2 += row.table == 2 && row.eps && row.M;
  QCOMPARE(points, rows2);
  // A screen reader hears what each plot shows and its line.
  QVERIFY2(window->DynamicsChart()->accessibleDescription().contains(QStringLiteral("I = ")),
           qPrintable(window->DynamicsChart()->accessibleDescription()));
  QVERIFY(window->SteinerChart()->accessibleDescription().contains(QStringLiteral("I₀ = ")));
}

void TestResults::updatesAreCoalesced() {
  ::ResultsWindow* window = OpenProcessing();
  QVERIFY(window != nullptr);
  const int before = window->RecomputeCount();
  Form1->SetGridTexts(FilledTexts());  // some fifty texts change
  // Nothing is recomputed inside SetGridTexts() itself: the count is unchanged until the event
  // loop runs, and then it rises by one for the whole batch. Recomputing per text would show some
  // fifty instead.
  QCOMPARE(window->RecomputeCount(), before);
  QTRY_COMPARE(window->RecomputeCount(), before + 1);
  // The poll above stops as soon as the count fits; this wait gives a late second recomputation
  // time to show itself.
  QTest::qWait(50);
  QCOMPARE(window->RecomputeCount(), before + 1);
}

void TestResults::flaggedReadingsAreMarked() {
  oberbeck::ReportTexts texts = FilledTexts();
  texts.Cell[0][2] = "1,00";  // far too short a fall for h = 0,40 m on the bench
  Form1->SetGridTexts(texts);
  ::ResultsWindow* window = OpenProcessing();
  QVERIFY(window != nullptr);
  const QModelIndex cell = window->RowsModel()->index(0, RowsModel::kT1 + 2);
  QVERIFY(window->RowsModel()->IsFlagged(cell));
  // The flag is checked in several forms: a star in the text, a background colour, a tooltip and a
  // description for a screen reader. A reader who cannot see the colour still learns of it.
  QCOMPARE(cell.data().toString(), QStringLiteral("1,00 *"));
  QCOMPARE(cell.data(Qt::BackgroundRole).value<QColor>(), FlaggedBackground());
  QVERIFY(cell.data(Qt::ToolTipRole).toString().startsWith(QStringLiteral("Вне допуска")));
  QVERIFY(!cell.data(Qt::AccessibleDescriptionRole).toString().isEmpty());
  QCOMPARE(window->RowsModel()->index(0, RowsModel::kFlagged).data().toString(),
           QStringLiteral("3"));
  // The first reading of the same row stays unmarked, which shows that the mark belongs to a cell
  // and not to the row.
  const QModelIndex plain = window->RowsModel()->index(0, RowsModel::kT1);
  QVERIFY(!window->RowsModel()->IsFlagged(plain));
  QVERIFY(!plain.data(Qt::BackgroundRole).isValid());
  // isVisibleTo() asks whether the label would be seen when the window is, so the answer does not
  // depend on the window being on the screen at this moment.
  QVERIFY(window->findChild<QLabel*>(QStringLiteral("FlaggedNote"))->isVisibleTo(window));
}

void TestResults::noteWhenTable2IsMissing() {
  oberbeck::ReportTexts texts = FilledTexts();
  for (int i = 5; i < 10; ++i) texts.Cell[i] = {};
  Form1->SetGridTexts(texts);
  ::ResultsWindow* window = OpenProcessing();
  QVERIFY(window != nullptr);
  QVERIFY(!window->CurrentResults().frictionFromTable2);
  QVERIFY(window->Notes()->isVisibleTo(window));
  QVERIFY(window->Notes()->text().contains(QStringLiteral("нужна таблица 2")));
  QVERIFY(window->Notes()->text().contains(QStringLiteral("в таблице 2 нет строк с отсчётами")));
  Form1->SetGridTexts(FilledTexts());
  // The same window is kept open: the note must vanish when the readings come back, without
  // reopening.
  QTRY_VERIFY(!window->Notes()->isVisibleTo(window));
  // The note's r not set: table 2 keeps its line, and the note names the field.
  Form1->Edit9->clear();
  QTRY_VERIFY(window->Notes()->isVisibleTo(window));
  QVERIFY(window->CurrentResults().frictionFromTable2);
  QVERIFY2(
      window->Notes()->text().startsWith(QStringLiteral("Расстояние r в «Примечании» не задано")),
      qPrintable(window->Notes()->text()));
}

void TestResults::numbersHaveADecimalComma() {
  Form1->SetGridTexts(FilledTexts());
  ::ResultsWindow* window = OpenProcessing();
  QVERIFY(window != nullptr);
  for (QAbstractItemModel* model : {static_cast<QAbstractItemModel*>(window->RowsModel()),
                                    static_cast<QAbstractItemModel*>(window->FitsModel())}) {
    // The rows model is searched from column 0, the fits model from column 1, so a full stop in
    // the first column of the fits is not rejected.
    for (int r = 0; r < model->rowCount(); ++r)
      for (int c = model == window->FitsModel() ? 1 : 0; c < model->columnCount(); ++c) {
        const QString text = model->index(r, c).data().toString();
        QVERIFY2(!text.contains(QLatin1Char('.')), qPrintable(text));
      }
  }
  // The fitted values with their errors and the bench's values beside them.
  const QString inertia =
      window->FitsModel()->index(FitsModel::kInertia, FitsModel::kFitted).data().toString();
  QVERIFY2(inertia.contains(QStringLiteral(" ± ")) && inertia.contains(QLatin1Char(',')),
           qPrintable(inertia));
  QCOMPARE(window->FitsModel()->index(FitsModel::kFriction, FitsModel::kBench).data().toString(),
           QStringLiteral("0,003"));
  QVERIFY(window->FitsModel()
              ->index(FitsModel::kFourM0, FitsModel::kDeviation)
              .data()
              .toString()
              .endsWith(QStringLiteral(" %")));
  // The tick labels of the axes, too.
  QCOMPARE(window->DynamicsChart()->chart()->locale().decimalPoint(), QStringLiteral(","));
  // Qt Charts applies the chart's locale to the tick labels only when localizeNumbers is on, so
  // the locale's decimal comma alone would not be enough.
  QVERIFY(window->DynamicsChart()->chart()->localizeNumbers());
}

// --- Closing the main window.

void TestResults::closeWithoutChangesAsksNothing() {
  // Set up although no question is expected: if one did appear, «Отмена» would refuse the close,
  // and the test would fail instead of waiting in a modal box.
  const auto question = AnswerQuestion(QStringLiteral("Отмена"));
  QVERIFY(Form1->close());
  QVERIFY(!Form1->isVisible());
  QTest::qWait(50);
  QVERIFY(!question->seen);
}

void TestResults::changeTypedBackAsksNothing() {
  Form1->Edit61->setFocus();
  Form1->Edit61->selectAll();
  QTest::keyClicks(Form1->Edit61, QStringLiteral("0,45"));
  // After init() the field holds "0,40". Typing "0,45" counts as a change and typing "0,40" again
  // does not, so the state must come from comparing texts; a flag set on any edit would fail here.
  QVERIFY(Form1->GridChangedSinceSave());
  Form1->Edit61->selectAll();
  QTest::keyClicks(Form1->Edit61, QStringLiteral("0,40"));
  QVERIFY(!Form1->GridChangedSinceSave());
  const auto question = AnswerQuestion(QStringLiteral("Отмена"));
  QVERIFY(Form1->close());
  QTest::qWait(50);
  QVERIFY(!question->seen);
}

void TestResults::closeQuestionYesSaves() {
  // The report goes to the current working directory, so each test that may save gets one of its
  // own and looks for the page there.
  WorkingDirectory cwd;
  Form1->SetCellText(2, 1, "4,17");
  // Must come before close(), which runs the question modally and returns only after it has been
  // answered.
  const auto question = AnswerQuestion(QStringLiteral("Да"));
  QVERIFY(Form1->close());
  QVERIFY(question->seen);
  QCOMPARE(question->title, kTitle);
  QCOMPARE(question->text, QStringLiteral("Сохранить результаты измерений?"));
  QVERIFY(!Form1->isVisible());
  // Saved exactly as the popup's command saves.
  QCOMPARE(ReadAll(cwd.file()),
           QByteArray::fromStdString(oberbeck::ReportBytes(Form1->GridTexts())));
}

void TestResults::closeQuestionYesWithAFailedSaveStays() {
  WorkingDirectory cwd;
  const QByteArray previous("an earlier page\r\n");
  QVERIFY(WriteFile(cwd.file(), previous));
  QVERIFY(QFile::setPermissions(cwd.file(), QFile::ReadOwner));
  Form1->SetCellText(2, 1, "4,17");
  ::ResultsWindow* window = OpenProcessing();
  // Two boxes follow each other inside the one close() call: the question, then the error of the
  // save it started. Both answers have to be waiting before the call.
  const auto question = AnswerQuestion(QStringLiteral("Да"));
  const auto error = CloseErrorBox();
  QVERIFY(!Form1->close());
  QVERIFY(question->seen);
  QVERIFY(error->seen);
  QCOMPARE(error->title, kTitle);
  // The read-only page makes the save fail. A failed save must cancel the close, or the readings
  // the user has just asked to keep would be lost.
  QCOMPARE(error->text, QStringLiteral("File access denied."));
  QVERIFY(Form1->isVisible());
  QCOMPARE(ProcessingWindow(), window);  // nothing closed
  QCOMPARE(Form1->tab_t[2][1]->text(), QStringLiteral("4,17"));
  QCOMPARE(ReadAll(cwd.file()), previous);
  // Write permission is given back before the directory is removed, since a read-only file cannot
  // be deleted on Windows.
  QFile::setPermissions(cwd.file(), QFile::ReadOwner | QFile::WriteOwner);
}

void TestResults::closeQuestionNoCloses() {
  WorkingDirectory cwd;
  Form1->SetCellText(2, 1, "4,17");
  // Left open on purpose, so that the test can see it close together with the main window.
  OpenProcessing();
  const auto question = AnswerQuestion(QStringLiteral("Нет"));
  QVERIFY(Form1->close());
  QVERIFY(question->seen);
  QVERIFY(!Form1->isVisible());
  QTRY_VERIFY(ProcessingWindow() == nullptr);  // the processing window went with it
  QVERIFY(!QFile::exists(cwd.file()));
}

void TestResults::closeQuestionCancelKeeps() {
  WorkingDirectory cwd;
  // The change is made in a parameter field here, in a cell in the tests above and in the note's
  // field in the next one: each kind of text must count as unsaved.
  Form1->ParamEdit[3]->setText(QStringLiteral("0,12"));
  const auto question = AnswerQuestion(QStringLiteral("Отмена"));
  QVERIFY(!Form1->close());
  QVERIFY(question->seen);
  QVERIFY(Form1->isVisible());
  QCOMPARE(Form1->ParamEdit[3]->text(), QStringLiteral("0,12"));
  QVERIFY(!QFile::exists(cwd.file()));
  QVERIFY(Form1->GridChangedSinceSave());  // asked again at the next close
}

void TestResults::closeQuestionEscapeKeeps() {
  WorkingDirectory cwd;
  Form1->Edit9->setText(QStringLiteral("0,2"));
  const auto question = AnswerQuestion(QString());
  QVERIFY(!Form1->close());
  QVERIFY(question->seen);
  QVERIFY(Form1->isVisible());
  QCOMPARE(Form1->Edit9->text(), QStringLiteral("0,2"));
  QVERIFY(!QFile::exists(cwd.file()));
}

// --- Reopening.

void TestResults::reopenGivesTheSavedGrid() {
  WorkingDirectory cwd;
  oberbeck::ReportTexts saved = FilledTexts();
  saved.Param[2] = "a<b & \"c\" Ёлка";  // markup and a letter the page escapes
  saved.Cell[7][4] = "😀";               // outside the code page
  Form1->SetGridTexts(saved);
  Form1->N1->trigger();
  QVERIFY(QFile::exists(cwd.file()));

  // The grid is emptied and then given a stray parameter, so the equality below can come only from
  // the file, and opening has to overwrite what stands in the fields.
  Form1->SetGridTexts(EmptyTexts());
  Form1->ParamEdit[1]->setText(QStringLiteral("0,99"));
  QVERIFY(Form1->GridChangedSinceSave());
  const auto dialogs = AnswerFileDialogs(cwd.file());
  Form1->N2->trigger();
  QCOMPARE(dialogs->requests.size(), 1);
  // The request must be for opening, not saving, and its first filter must offer HTML pages.
  QVERIFY(!dialogs->requests[0].save);
  QVERIFY(dialogs->requests[0].filters.first().contains(QStringLiteral("*.html")));
  // The whole grid is compared, so the markup, the letter and the emoji set above must each
  // survive being escaped on the page and read back.
  QVERIFY(Form1->GridTexts() == saved);
  QVERIFY(!Form1->GridChangedSinceSave());  // what was opened is in its file: closing asks nothing
}

void TestResults::invalidFileLeavesTheGrid_data() {
  QTest::addColumn<QByteArray>("bytes");
  QTest::addRow("another page") << QByteArray("<html><body>hello</body></html>\r\n");
  QTest::addRow("empty") << QByteArray();
  // The first 900 bytes of a real report: it begins as it should and then breaks off, so the
  // beginning alone must not be enough for acceptance.
  QTest::addRow("truncated report")
      << QByteArray::fromStdString(oberbeck::ReportBytes(EmptyTexts())).left(900);
  // The length is given because the first byte is zero; without it the array would end there and
  // this row would repeat the "empty" one.
  QTest::addRow("binary") << QByteArray("\x00\x01\x02\xff\xfe", 5);
  // A marker, not file contents: the test writes no file for it and opens a path that does not
  // exist.
  QTest::addRow("missing file") << QByteArray("<missing>");
}

void TestResults::invalidFileLeavesTheGrid() {
  QFETCH(QByteArray, bytes);
  WorkingDirectory cwd;
  const QString path = cwd.file(QStringLiteral("чужой.html"));
  if (bytes != "<missing>") {
    // The inner scope closes the file, and so flushes the bytes to disk, before the program tries
    // to open it.
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  // A full and unsaved grid, so that both a partial overwrite and a wrongly cleared unsaved state
  // would be noticed below.
  Form1->SetGridTexts(FilledTexts());
  const oberbeck::ReportTexts before = Form1->GridTexts();
  AnswerFileDialogs(path);
  const auto box = CloseErrorBox();
  // Queued, so that the command runs from the event loop while the next line polls, and its modal
  // box does not hold up the test in a direct call.
  QMetaObject::invokeMethod(Form1->N2, &QAction::trigger, Qt::QueuedConnection);
  QTRY_VERIFY(box->seen);
  QCOMPARE(box->title, kTitle);
  QVERIFY2(box->text.contains(QStringLiteral("чужой.html")), qPrintable(box->text));
  QVERIFY(Form1->GridTexts() == before);
  QVERIFY(Form1->GridChangedSinceSave());  // still unsaved
}

void TestResults::openingIsRefusedDuringARun() {
  WorkingDirectory cwd;
  // Saves a valid report first, so that the refusal below is due to the run and not to a missing
  // file.
  Form1->N1Click();
  const auto dialogs = AnswerFileDialogs(cwd.file());
  Form1->TurnSwitchOn(1);
  Form1->ParamEdit[1]->setText(QStringLiteral("0,1"));
  QTest::mouseClick(Form1->BitBtn1, Qt::LeftButton);
  QVERIFY(Form1->State.Running);
  const auto box = CloseErrorBox();
  QMetaObject::invokeMethod(Form1->N2, &QAction::trigger, Qt::QueuedConnection);
  QTRY_VERIFY(box->seen);
  // The message has to name the button that ends the run, whose caption is «Стоп» while the run
  // goes on.
  QVERIFY(box->text.contains(QStringLiteral("Стоп")));
  // The refusal comes before the file dialog, so the user does not pick a file in vain.
  QVERIFY(dialogs->requests.isEmpty());               // no dialog at all
  QTest::mouseClick(Form1->BitBtn1, Qt::LeftButton);  // stop far from h: no offer
  QVERIFY(!Form1->State.Running);
}

// Opening the window with a full grid: the figures for BENCHMARKS.md, printed, not asserted.
void TestResults::openingTheWindowIsFast() {
  Form1->SetGridTexts(FilledTexts());
  QList<qint64> created, shown, painted;
  for (int i = 0; i < 9; ++i) {
    QElapsedTimer clock;
    clock.start();
    Form1->N3->trigger();  // created, computed and shown
    ::ResultsWindow* window = ProcessingWindow();
    QVERIFY(window != nullptr);
    // The clock is not restarted between the steps: each figure is in microseconds since the
    // command and includes the steps before it.
    created << clock.nsecsElapsed() / 1000;
    while (!window->windowHandle()->isExposed())
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    shown << clock.nsecsElapsed() / 1000;
    (void)window->grab();  // laid out and painted whole, the plots included
    painted << clock.nsecsElapsed() / 1000;
    window->close();
    // The next round must create a new window; if this one were still there, the command would
    // just raise it and the figures would be too small.
    QTRY_VERIFY(ProcessingWindow() == nullptr);
  }
  // The list is taken by value, so sorting leaves the caller's order alone and painted.first() is
  // still the first opening. With nine times the middle one is index 9 / 2 = 4.
  auto median = [](QList<qint64> times) {
    std::sort(times.begin(), times.end());
    return static_cast<long long>(times[times.size() / 2]);
  };
  qInfo(
      "opening the processing window with a full grid, from the command: first opening "
      "%lld us to painted; median of 9: created and computed %lld us, shown %lld us, "
      "painted whole %lld us",
      static_cast<long long>(painted.first()), median(created), median(shown), median(painted));
}

int main(int argc, char** argv) {
  return runtest::RunWindowTests<TestResults>(argc, argv);
}

#include "test_results.moc"
