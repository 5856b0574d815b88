#pragma once
// The application object: the title, the desktop entry, Qt's own texts in Russian, descriptors kept
// in reserve for the windows that must show when none is free, and the program's error box for an
// exception that ends a handler (errors/guard.h).

#include <QApplication>
#include <QString>

class TApplication : public QApplication {
  Q_OBJECT

 public:
  TApplication(int& argc, char** argv);

  // Every event passes through here. The handlers catch their own exceptions (errors/guard.h);
  // this is only the last resort for one that escaped anyway: its box is shown once the event is
  // over, and the program goes on.
  bool notify(QObject* receiver, QEvent* event) override;

  // The program's error box for an exception: caption "Лабораторная работа №1.3", error icon, one
  // "OK" button, the message with a full stop added when its last character sorts after the full
  // stop. A box that cannot be made (no memory left) is left out.
  static void ShowException(const QString& message) noexcept;
};

// "Лабораторная работа №1.3".
QString ApplicationTitle();
