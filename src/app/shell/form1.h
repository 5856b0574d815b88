#pragma once
// TForm1: the main window, the whole laboratory bench. The drawing area with the apparatus, the
// ruler, the stopwatch and the Start/Stop button on the left; the two measurement tables and the
// note box with the inputs h, m and r on the right; two timers and a popup menu.
//
// The window wires events to the core: the grid's texts, the grid cursor, the admission, the run
// control and the apparatus model live there; this class gives them the controls they change, and
// its fields show the grid's texts and write into them.

#include <QPointer>
#include <QWidget>
#include <chrono>
#include <cstdint>
#include <memory>

#include "grid/grid_model.h"
#include "picture/oberbek.h"
#include "picture/pixel_canvas.h"
#include "report/report.h"
#include "simulation/admission.h"
#include "simulation/marker_cue.h"
#include "simulation/run_control.h"
#include "simulation/state.h"
#include "tables/grid_cursor.h"

class CueSound;
class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class SpareDescriptors;
class TPaintBox;
class ResultsWindow;
class TTimer;

class TForm1 : public QWidget,
               public oberbeck::AdmissionControls,
               public oberbeck::RunControls,
               public oberbeck::GridControls {
  Q_OBJECT

 public:
  // Builds the fixed controls, then runs FormCreate. Sets the module-level Form1 first.
  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

  // --- Fixed controls (shell/form1.cpp). Every control's objectName is its name ("Label5").
  TPaintBox* PaintBox1 = nullptr;
  QLabel* Image1 = nullptr;
  QLabel* Label2 = nullptr;  // the stopwatch display
  QPushButton* BitBtn1 = nullptr;
  QGroupBox* GroupBox1 = nullptr;
  QLineEdit* Edit61 = nullptr;  // h
  QLineEdit* Edit8 = nullptr;   // m of table 1
  QLineEdit* Edit9 = nullptr;   // r of table 2
  TTimer* Timer1 = nullptr;
  TTimer* Timer2 = nullptr;
  QMenu* PopupMenu1 = nullptr;
  QAction* N1 = nullptr;  // "Сохранить результаты измерений в файл"
  QAction* N2 = nullptr;            // "Открыть результаты…"
  QAction* N3 = nullptr;            // "Обработка результатов…"
  QAction* SoundCueItem = nullptr;  // the run's sound cue on or off (simulation/form1_cue.cpp)

  // --- The grid (tables/form1_grid.cpp), 1-based as the tables number them.
  QRadioButton* flag_y[oberbeck::kRows + 1] = {};
  QLineEdit* ParamEdit[oberbeck::kRows + 1] = {};
  QLineEdit* tab_t[oberbeck::kRows + 1][oberbeck::kMeasurements + 1] = {};

  // --- Handlers.
  void FormCreate();  // tables/form1_grid.cpp
  void Select_tab(std::uint8_t Row, std::uint8_t Col, QObject* Sender = nullptr);
  void flag_yClick(QObject* Sender);
  void tab_tClick(QObject* Sender);
  void BitBtn1Click();  // simulation/form1_run.cpp
  void Timer1Timer();
  void Timer2Timer();
  void PaintBox1Paint();  // shell/form1.cpp
  void N1Click();         // report/form1_report.cpp
  void N2Click();         // results/form1_results.cpp
  void N3Click();

  // --- The texts of the grid and the note, as Grid holds them: what the report saves, what
  // "Открыть результаты…" puts back, and what the processing window reads.
  const oberbeck::ReportTexts& GridTexts() const { return Grid.Texts(); }
  void SetGridTexts(const oberbeck::ReportTexts& texts) { Grid.SetTexts(texts); }
  // Whether a text differs from the last start-up, successful save or open.
  bool GridChangedSinceSave() const { return Grid.ChangedSinceSave(); }
  // The processing window (a ResultsWindow) while it is open.
  QWidget* ResultsWindow() const;

  // --- Shared simulation state and the core objects the handlers drive. Grid holds the 63 texts
  // that the grid's and the note's fields show (tables/form1_grid.cpp keeps them in step).
  oberbeck::GridModel Grid;
  oberbeck::SimulationState State;
  oberbeck::PixelCanvas& Canvas();  // the drawing area's canvas
  std::unique_ptr<oberbeck::TOberbek> Oberbek;
  oberbeck::GridCursor Cursor{*this};
  std::unique_ptr<oberbeck::RunControl> Run;

  // --- AdmissionControls.
  bool RowSwitchOn(int row) const override;
  void SetFieldRed(oberbeck::InputField field, bool red) override;
  void ShowInputError(const std::string& message) override;

  // --- RunControls.
  void SetButtonCaption(const std::string& caption) override;
  void SetButtonEnabled(bool enabled) override;
  void SetClockCaption(const std::string& caption) override;
  oberbeck::TimerControl& RunTimer() override;
  oberbeck::TimerControl& HoldTimer() override;
  void PaintScene() override;
  void OfferResult() override;
  void TickComputed(const oberbeck::SimulationState& before) override;

  // --- The sound cue (simulation/form1_cue.cpp): turns it on or off, and with `keep` stores the
  // choice for the next start; a missing sound device leaves it on but silent, and the menu
  // command says so.
  void SetSoundCue(bool on, bool keep);
  bool SoundCueOn() const;
  CueSound& Sound();

  // --- GridControls.
  bool SwitchOn(int row) const override;
  void TurnSwitchOn(int row) override;
  void SetCellSelected(int row, int col, bool selected) override;
  void SetCellText(int row, int col, const std::string& text) override;

 signals:
  // Any text of the grid or the note changed (typed, written by «Да», or opened from a file).
  void gridTextsChanged();

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;
  // With readings that would be lost, asks whether to save them first (results/form1_results.cpp).
  void closeEvent(QCloseEvent* event) override;

 private:
  void CreateFixedControls();
  void CreateSoundCue();
  // Shift+F10 or the context-menu key: a keyboard context menu for the focused control.
  void OpenContextMenuByKeyboard();
  QLineEdit* Field(oberbeck::InputField field) const;
  // The field that shows Grid's text k.
  QLineEdit* TextField(int k) const;
  // Keeps the fields and Grid in step both ways, and tells gridTextsChanged of every change.
  void BindGridTexts();
  // The question "Сохранить результаты измерений?": whether the window may close.
  bool AskToSave();

  QPointer<::ResultsWindow> resultsWindow_;

  // Where the focus went when the stop disabled a focused Start/Stop button: while it is still
  // there when the button is enabled again, the focus goes back to the button.
  QWidget* focusMovedByStop_ = nullptr;
  // Whether the last stop offered its reading (then the marker's place is not said).
  bool resultOffered_ = false;

  // The sound cue: its player, the core's decision across the ticks, and when the current tick
  // began (the cue's delay is measured from there).
  std::unique_ptr<CueSound> sound_;
  oberbeck::MarkerCues cues_;
  bool soundCueOn_ = false;
  std::chrono::steady_clock::time_point tickStart_;

  // Descriptors freed for the popup menu while it is open.
  std::unique_ptr<SpareDescriptors> popupDescriptors_;
  // The application's focus changes, watched until the window's destruction begins.
  QMetaObject::Connection focusWatch_;
};

// The drawing area's description while the load is at rest (after a stop it tells where the marker
// stands).
extern const QString kPictureDescription;

// The two windows, as the handlers reach them.
extern TForm1* Form1;
class TWriteOK;
extern TWriteOK* WriteOK;

// Start-up's windows: the main window (sets Form1) and then the hidden confirmation dialog (sets
// WriteOK), owned by the main window; neither is shown yet.
std::unique_ptr<TForm1> CreateForms();
