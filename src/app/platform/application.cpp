#include "platform/application.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QtGlobal>
#include <cstdlib>
#include <exception>
#include <new>

#include "numbers/errors.h"
#include "platform/descriptor_reserve.h"
#include "platform/error_box.h"
#include "platform/qt_translation.h"

QString ApplicationTitle() {
  return QStringLiteral("Лабораторная работа №1.3");
}

bool DisplayAvailable() {
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
  return true;
#else
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
#endif
}

void PrepareDisplayTransfer() {
  if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) qputenv("QT_XCB_NO_MITSHM", "1");
}

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
  // The name the task bar and the error boxes show. Not the display name: the platform would
  // append that to every window's caption.
  setApplicationName(ApplicationTitle());
  // Links the windows to the desktop entry ru.physlab.Oberbeck.desktop (its icon and name in the
  // task bar and the launcher).
  setDesktopFileName(QStringLiteral("ru.physlab.Oberbeck"));
  InstallQtTranslation();
  // Taken while descriptors are free, for the windows of a process that has used them up.
  ReserveDescriptors();
}

namespace {

// Painting must not wait in a modal loop: an error that arises while a widget paints is shown
// once the painting has finished.
bool ArisesInPainting(const QEvent* event) {
  switch (event->type()) {
    case QEvent::Paint:
    case QEvent::UpdateRequest:
    case QEvent::UpdateLater:
      return true;
    default:
      return false;
  }
}

}  // namespace

bool TApplication::notify(QObject* receiver, QEvent* event) {
  const WindowDescriptors descriptors(receiver, event);
  QString message;
  try {
    return QApplication::notify(receiver, event);
  } catch (const oberbeck::Exception& error) {
    message = QString::fromUtf8(error.what());
  } catch (const std::bad_alloc&) {
    message = QStringLiteral("Out of memory");
  } catch (const std::exception& error) {
    message = QString::fromUtf8(error.what());
  } catch (...) {
    message = QStringLiteral("Unknown error");
  }
  // The handler has ended where the exception arose; what it changed before stays changed.
  if (ArisesInPainting(event))
    QTimer::singleShot(0, this, [message] { ShowException(message); });
  else
    ShowException(message);
  return true;
}

void TApplication::ShowException(const QString& message) {
  QWidget* parent = activeModalWidget();
  if (parent == nullptr) parent = activeWindow();
  const QString text = QString::fromStdString(oberbeck::withFullStop(message.toStdString()));
  ShowErrorBox(parent, ApplicationTitle(), text);
}
