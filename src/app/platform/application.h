#pragma once
// The application object: the title, the desktop entry, Qt's own texts in Russian, descriptors kept
// in reserve for new windows, and the default exception handler that turns an exception escaping
// any event handler (a click, a timer tick, a menu command, a paint) into a modal error box, after
// which the program goes on.

#include <QApplication>
#include <QString>

class TApplication : public QApplication {
  Q_OBJECT

 public:
  TApplication(int& argc, char** argv);

  // Every event passes through here; an exception that escapes its handler ends the handler and is
  // shown by ShowException.
  bool notify(QObject* receiver, QEvent* event) override;

  // The default error box: caption "Лабораторная работа №1.3", error icon, one "OK" button, the
  // message with a full stop added when its last character sorts after the full stop.
  static void ShowException(const QString& message);
};

// "Лабораторная работа №1.3".
QString ApplicationTitle();

// On a system that needs a display server, whether one is reachable by the environment (DISPLAY,
// WAYLAND_DISPLAY or an explicit QT_QPA_PLATFORM). Always true on Windows and macOS.
bool DisplayAvailable();

// Called before the application object. On X11 the windows' pixels go to the display server over
// the connection instead of through shared memory, unless QT_XCB_NO_MITSHM is set already: a run
// tick shows a few kilobytes of the window 100 times a second, and with shared memory each tick
// first waits for the server to have read the last one (a round trip that wakes two of the
// program's threads), which costs more than the copy.
void PrepareDisplayTransfer();
