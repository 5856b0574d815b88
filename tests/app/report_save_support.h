#pragma once
// Support for the tests of the popup menu's save through the real main window: a fresh working
// directory, the report's name in it, and the save command chosen as a click chooses it.

#include <QAction>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QMetaObject>
#include <QString>
#include <QTemporaryDir>

#include "shell/form1.h"

inline const QString kFileName = QStringLiteral("Результаты измерений.html");

// Works in a fresh directory and goes back to the previous one at the end.
class WorkingDirectory {
 public:
  WorkingDirectory() : previous_(QDir::currentPath()) { QDir::setCurrent(dir_.path()); }
  ~WorkingDirectory() { QDir::setCurrent(previous_); }
  QString path() const { return dir_.path(); }
  QString file() const { return dir_.filePath(kFileName); }

 private:
  QTemporaryDir dir_;
  QString previous_;
};

inline QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Chooses the menu command as a click on it does: through the event loop, where the application's
// default handler catches what the command throws.
inline void ChooseSave() {
  QMetaObject::invokeMethod(Form1->N1, &QAction::trigger, Qt::QueuedConnection);
}
