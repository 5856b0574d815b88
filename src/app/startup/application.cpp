#include "startup/application.h"

#include <QSemaphore>
#include <QThreadPool>
#include <QTimer>
#include <QWidget>
#include <memory>

#include "accessibility/accessibility.h"
#include "errors/error_box.h"
#include "errors/guard.h"
#include "numbers/errors.h"
#include "startup/qt_translation.h"
#include "system/descriptor_reserve.h"

QString ApplicationTitle() {
  return QStringLiteral("Лабораторная работа №1.3");
}

namespace {

// Qt's painting spreads a large fill or picture over the threads of its global pool, and each new
// thread needs a descriptor for its event loop's wake-up: without one GLib ends the program. The
// pool's threads are started here, while descriptors are free, and kept for the program's life, so
// that a repaint never needs a new one (a run started with every descriptor in use would otherwise
// abort at its first large repaint; tests/e2e/descriptors.sh). This holds while Qt paints on its
// global pool, as Qt 6.4 does; a version that paints on a pool of its own would need another way,
// and the drawing area's test that a large painting starts no thread would say so.
//
// The threads are started one at a time, each given kThreadStartMs. Where the system allows fewer
// threads (a limit on the user's processes), a thread that cannot be made never starts its task,
// yet the pool counts it as busy: the warm-up goes on with the threads that did start, and holds
// the pool to them and that one, so that no later repaint asks for a thread the system refuses.
void KeepPaintingThreads() {
  constexpr int kThreadStartMs = 1000;
  QThreadPool* pool = QThreadPool::globalInstance();
  pool->setExpiryTimeout(-1);
  const int wanted = pool->maxThreadCount();
  // Each task waits until the warm-up is over, so that each has a thread of its own; one that
  // starts late finds it over.
  const auto started = std::make_shared<QSemaphore>();
  const auto over = std::make_shared<QSemaphore>();
  int running = 0;
  while (running < wanted) {
    pool->start([started, over] {
      started->release();
      over->acquire();
    });
    if (!started->tryAcquire(1, kThreadStartMs)) break;
    ++running;
  }
  over->release(wanted);
  if (running < wanted) pool->setMaxThreadCount(running + 1);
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
  // Once the event loop runs: the threads that Qt starts for itself while the main window is made
  // (its connection to the accessibility bus) come first, where the system allows few threads.
  QTimer::singleShot(0, this, &KeepPaintingThreads);
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    ShowCaughtException(ErrorShown::Later);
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
