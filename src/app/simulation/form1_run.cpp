// The run on the main window: the Start/Stop button and the two timers hand over to the core's run
// control, and the window lends it its controls. No exception is caught here: the connections run
// these handlers through the guard (errors/guard.h), which shows the program's error box.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "accessibility/accessibility.h"
#include "errors/message_dlg.h"
#include "picture/marker_place.h"
#include "shell/form1.h"
#include "tables/write_ok.h"
#include "toolkit/look.h"
#include "toolkit/paint_box.h"
#include "toolkit/ttimer.h"

void TForm1::BitBtn1Click() {
  tickStart_ = std::chrono::steady_clock::now();  // the start's first tick
  Run->BitBtn1Click(*this);
}

void TForm1::Timer1Timer() {
  tickStart_ = std::chrono::steady_clock::now();
  Run->Timer1Timer();
}

void TForm1::Timer2Timer() {
  Run->Timer2Timer();
}

// --- AdmissionControls.

bool TForm1::RowSwitchOn(int row) const {
  return flag_y[row]->isChecked();
}

void TForm1::SetFieldRed(oberbeck::InputField field, bool red) {
  // clRed marks a fault; clWindow is the ordinary background of a field.
  SetBaseColor(Field(field), red ? ToQColor(oberbeck::clRed) : WindowColor());
}

void TForm1::ShowInputError(const std::string& message) {
  MessageDlgError(this, QString::fromStdString(message));
}

// --- RunControls.

void TForm1::SetButtonCaption(const std::string& caption) {
  BitBtn1->setText(QString::fromStdString(caption));
  // A run has started: the last stop's place on the ruler is no longer told.
  if (State.Running) Label2->setAccessibleDescription(QString());
}

void TForm1::SetButtonEnabled(bool enabled) {
  if (!enabled) {
    // Disabled only by the stop: the stopwatch now holds the run's reading. A keyboard user who
    // pressed Stop finds the focus on the stopwatch, whose name a screen reader speaks with the
    // reading ("Секундомер: 4,39 секунды"); the label draws no focus, so nothing changes to the
    // eye. The focus goes there before the button is disabled, so that it never passes through
    // the next control. It comes back to the button at the end of the return, unless it was moved
    // on meanwhile.
    const bool hadFocus = BitBtn1->hasFocus();
    // Where the marker stopped, as the eye reads it on the ruler: the picture's description, and
    // the stopwatch's, which is heard with the reading.
    const QString place = QString::fromStdString(oberbeck::MarkerPlaceText(
        Oberbek->GetLoadPos(), oberbeck::CuePath(Edit61->text().toStdString())));
    PaintBox1->setAccessibleDescription(place);
    Label2->setAccessibleDescription(place);
    AnnounceReading(Label2);
    // Said after the reading, unless the question came (a stop near h: the place is no news).
    resultOffered_ = false;
    QTimer::singleShot(kAfterFocusMs, this, [this, place] {
      if (!State.Running && !resultOffered_) Announce(this, place);
    });
    if (hadFocus) Label2->setFocus(Qt::OtherFocusReason);
    focusMovedByStop_ = hadFocus ? focusWidget() : nullptr;
    BitBtn1->setEnabled(false);
  } else {
    // The load is back at rest.
    PaintBox1->setAccessibleDescription(kPictureDescription);
    BitBtn1->setEnabled(true);
    if (focusMovedByStop_ != nullptr && focusWidget() == focusMovedByStop_)
      BitBtn1->setFocus(Qt::OtherFocusReason);
    focusMovedByStop_ = nullptr;
  }
}

void TForm1::SetClockCaption(const std::string& caption) {
  Label2->setText(QString::fromStdString(caption));
}

oberbeck::TimerControl& TForm1::RunTimer() {
  return *Timer1;
}

oberbeck::TimerControl& TForm1::HoldTimer() {
  return *Timer2;
}

void TForm1::PaintScene() {
  // Painted at once, outside a paint event; the drawing area then shows the tiles that changed.
  PaintBox1Paint();
  PaintBox1->Flush();
}

void TForm1::OfferResult() {
  resultOffered_ = true;
  WriteOK->ShowModal();
}
