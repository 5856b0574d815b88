#include "platform/application.h"

#include <QSemaphore>
#include <QThreadPool>
#include <QWidget>
#include <cstdlib>
#include <memory>

#include "numbers/errors.h"
#include "platform/accessibility.h"
#include "platform/descriptor_reserve.h"
#include "platform/error_box.h"
#include "platform/guard.h"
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

namespace {

// Qt's painting spreads a large fill or picture over the threads of its global pool, and each new
// thread needs a descriptor for its event loop's wake-up: without one GLib ends the program. The
// pool's threads are started here, while descriptors are free, and kept for the program's life, so
// that a repaint never needs a new one (a run started with every descriptor in use would otherwise
// abort at its first large repaint).
void KeepPaintingThreads() {
  QThreadPool* pool = QThreadPool::globalInstance();
  pool->setExpiryTimeout(-1);
  const int threads = pool->maxThreadCount();
  // Each task waits until all have started, so that each has a thread of its own.
  const auto started = std::make_shared<QSemaphore>();
  const auto go = std::make_shared<QSemaphore>();
  for (int i = 0; i < threads; ++i)
    pool->start([started, go] {
      started->release();
      go->acquire();
    });
  started->acquire(threads);
  go->release(threads);
}

}  // namespace

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
  // The name the task bar and the error boxes show. Not the display name: the platform would
  // append that to every window's caption.
  setApplicationName(ApplicationTitle());
  // Links the windows to the desktop entry ru.physlab.Oberbeck.desktop (its icon and name in the
  // task bar and the launcher).
  setDesktopFileName(QStringLiteral("ru.physlab.Oberbeck"));
  InstallQtTranslation();
  // The bench's own accessibility interfaces, asked before Qt's (installed by QApplication) for
  // every window: the bench, the processing window and the group window alone.
  InstallAccessibility();
  // Taken while descriptors are free, for what must still work once the process has used them up.
  ReserveDescriptors();
  KeepPaintingThreads();
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    ShowCaughtException(TErrorShown::Later);
    return true;
  }
}

void TApplication::ShowException(const QString& message) noexcept {
  try {
    QWidget* parent = activeModalWidget();
    if (parent == nullptr) parent = activeWindow();
    const QString text = QString::fromStdString(oberbeck::withFullStop(message.toStdString()));
    ShowErrorBox(parent, ApplicationTitle(), text);
  } catch (...) {
    // Nothing is left to show it with; the program goes on as after the box.
  }
}
