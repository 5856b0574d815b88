// The run on the main window: the Start/Stop button and the two timers hand over to the core's run
// control, and the window lends it its controls. No exception is caught here: one that escapes a
// handler reaches the application's default error box.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "platform/accessibility.h"
#include "platform/look.h"
#include "platform/message_dlg.h"
#include "platform/paint_box.h"
#include "platform/ttimer.h"
#include "platform/window_frame.h"
#include "shell/form1.h"
#include "tables/write_ok.h"

void TForm1::BitBtn1Click() {
  Run->BitBtn1Click(*this);
}

// A tick's stopwatch text and drawing are shown together when it ends.
void TForm1::Timer1Timer() {
  TWindowFrame::Scope tick(*frame_);
  Run->Timer1Timer();
  tick.Show();
}

void TForm1::Timer2Timer() {
  TWindowFrame::Scope tick(*frame_);
  Run->Timer2Timer();
  tick.Show();
}

// --- AdmissionControls.

bool TForm1::RowSwitchOn(int row) const {
  return flag_y[row]->isChecked();
}

std::string TForm1::FieldText(oberbeck::InputField field) const {
  return Field(field)->text().toStdString();
}

void TForm1::SetFieldRed(oberbeck::InputField field, bool red) {
  QLineEdit* edit = Field(field);
  QPalette palette = edit->palette();
  // clRed marks a fault; clWindow is the ordinary background of a field.
  palette.setColor(QPalette::Base, red ? QColor(255, 0, 0)
                                       : this->palette().color(QPalette::Active, QPalette::Base));
  edit->setPalette(palette);
}

void TForm1::ShowInputError(const std::string& message) {
  MessageDlgError(this, QString::fromStdString(message));
}

// --- RunControls.

void TForm1::SetButtonCaption(const std::string& caption) {
  BitBtn1->setText(QString::fromStdString(caption));
}

void TForm1::SetButtonEnabled(bool enabled) {
  const bool hadFocus = BitBtn1->hasFocus();
  BitBtn1->setEnabled(enabled);
  if (!enabled) {
    // A disabled button gives its focus to the next control; a keyboard user who pressed Stop gets
    // it back at the end of the return, unless the focus was moved on meanwhile.
    focusMovedByStop_ = hadFocus ? focusWidget() : nullptr;
    // Disabled only by the stop: the stopwatch now holds the run's reading.
    AnnounceReading(Label2);
  } else {
    if (focusMovedByStop_ != nullptr && focusWidget() == focusMovedByStop_)
      BitBtn1->setFocus(Qt::OtherFocusReason);
    focusMovedByStop_ = nullptr;
  }
}

void TForm1::SetClockCaption(const std::string& caption) {
  static_cast<TStopwatchLabel*>(Label2)->ShowReading(QString::fromStdString(caption));
}

std::string TForm1::PathFieldText() const {
  return Edit61->text().toStdString();
}

oberbeck::TimerControl& TForm1::RunTimer() {
  return *Timer1;
}

oberbeck::TimerControl& TForm1::HoldTimer() {
  return *Timer2;
}

void TForm1::PaintScene() {
  // Painted at once, outside a paint event: the canvas is shown as soon as it has been drawn.
  PaintBox1Paint();
  PaintBox1->Flush();
}

void TForm1::OfferResult() {
  WriteOK->ShowModal();
}
