// TWriteOK: the result confirmation dialog.

#include "tables/write_ok.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include "accessibility/accessibility.h"
#include "errors/guard.h"
#include "shell/form1.h"
#include "system/descriptor_reserve.h"
#include "toolkit/look.h"

TWriteOK* WriteOK = nullptr;

namespace {

QPushButton* MakeButton(const QString& caption, const QString& name, QRect geometry,
                        QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  button->setAccessibleName(caption);
  button->setFont(BenchFont(13));
  button->setGeometry(geometry);
  // Neither button is the dialog's default: Enter presses whichever has the focus (keyPressEvent).
  button->setAutoDefault(false);
  button->setDefault(false);
  button->setFocusPolicy(Qt::StrongFocus);
  return button;
}

// Where the dialog stands relative to the main window's outer top-left corner.
constexpr int kOffsetLeft = 48;
constexpr int kOffsetTop = 218;

}  // namespace

TWriteOK::TWriteOK(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("WriteOK"));
  const QString question = QStringLiteral("Записать результат в таблицу?");
  setAccessibleName(question);
  setFixedSize(271, 71);
  move(257, 317);  // replaced by FormActivate each time the dialog becomes active

  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, ToQColor(oberbeck::clSkyBlue));
  setPalette(palette);
  setAutoFillBackground(true);
  setFont(BenchFont(19));

  Label1 = new QLabel(question, this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setFont(BenchFont(16));
  Label1->move(16, 8);
  Label1->adjustSize();

  Button1 =
      MakeButton(QStringLiteral("Да"), QStringLiteral("Button1"), QRect(144, 40, 57, 25), this);
  Button2 =
      MakeButton(QStringLiteral("Нет"), QStringLiteral("Button2"), QRect(64, 40, 57, 25), this);
  Button1->setAccessibleDescription(
      QStringLiteral("Записать показание секундомера в выбранную ячейку таблицы"));
  Button2->setAccessibleDescription(QStringLiteral("Не записывать"));
  setTabOrder(Button1, Button2);
  connect(Button1, &QPushButton::clicked, this, Guarded([this] { Button1Click(); }));
  connect(Button2, &QPushButton::clicked, this, Guarded([this] { Button2Click(); }));
}

int TWriteOK::ShowModal() {
  // A screen reader reads with the question the reading and the cell that «Да» writes it into.
  if (Form1 != nullptr)
    setAccessibleDescription(
        QStringLiteral("%1. Ячейка: строка %2, измерение %3")
            .arg(StopwatchSpeech(Form1->Label2->accessibleName(), Form1->Label2->text()))
            .arg(Form1->Cursor.CurRow)
            .arg(Form1->Cursor.CurCol));
  // Keep the dialog above the main window that it belongs to. create() makes the dialog's own
  // window only; winId() would mark the dialog native, and Qt then makes every widget of its
  // parent, the main window, a native window of its own.
  if (Form1 != nullptr) {
    create();
    if (QWindow* window = windowHandle(); window != nullptr && Form1->windowHandle() != nullptr)
      window->setTransientParent(Form1->windowHandle());
  }
  const SpareDescriptors spare;  // it must show also when no descriptor is free
  exec();                        // a nested event loop: the main window's timers keep ticking
  return QDialog::Rejected;
}

void TWriteOK::FormActivate() {
  // Enter presses the focused button, so the focus is shown from the start, not only after Tab.
  setAttribute(Qt::WA_KeyboardFocusChange);
  Button1->setFocus(Qt::ActiveWindowFocusReason);
  if (Form1 == nullptr) return;
  const QPoint corner = Form1->frameGeometry().topLeft();
  move(corner.x() + kOffsetLeft, corner.y() + kOffsetTop);
}

void TWriteOK::Button1Click() {
  // The stopwatch text as shown, without conversion.
  Form1->Cursor.WriteReading(Form1->Label2->text().toStdString());
  close();
}

void TWriteOK::Button2Click() {
  close();
}

bool TWriteOK::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::Show:
      // Placed already when about to be shown, so that it appears at its place.
      activatedSinceShown_ = false;
      FormActivate();
      break;
    case QEvent::WindowActivate:
      // Becoming active after being shown places it again (the main window may have moved in
      // between). Coming back to the program from another one is no new activation: the focus
      // stays on the button the user chose.
      if (!activatedSinceShown_) FormActivate();
      activatedSinceShown_ = true;
      break;
    case QEvent::WindowDeactivate:
      // While the dialog waits for its answer, the window it blocks can still be made active by an
      // activation that arrives late (on a slow machine, one still queued from a message box
      // closed just before the run). The keys would then go to a window that ignores them, and
      // the dialog could only be answered with the mouse: take the activation back. A switch to
      // another program leaves no window of ours active and is left alone.
      if (isVisible() && QApplication::activeModalWidget() == this &&
          QApplication::activeWindow() != nullptr && QApplication::activeWindow() != this) {
        QTimer::singleShot(0, this, [this] {
          if (isVisible() && QApplication::activeModalWidget() == this &&
              QApplication::activeWindow() != nullptr && QApplication::activeWindow() != this)
            activateWindow();
        });
      }
      break;
    default:
      break;
  }
  return QDialog::event(event);
}

void TWriteOK::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        if (auto* button = qobject_cast<QPushButton*>(focusWidget());
            button != nullptr && button->isEnabled()) {
          button->click();
        }
      }
      event->accept();
      return;
    case Qt::Key_Escape:
      event->accept();  // the dialog has no cancel button: Escape does nothing
      return;
    default:
      QDialog::keyPressEvent(event);
  }
}
