#include "errors/guard.h"

#include <QString>
#include <QTimer>
#include <exception>
#include <new>

#include "numbers/errors.h"
#include "startup/application.h"

namespace {

// The message of the exception being handled, as the error box shows it.
QString CaughtMessage() {
  try {
    throw;
  } catch (const oberbeck::Exception& error) {
    return QString::fromUtf8(error.what());
  } catch (const std::bad_alloc&) {
    return QStringLiteral("Out of memory");
  } catch (const std::exception& error) {
    return QString::fromUtf8(error.what());
  } catch (...) {
    return QStringLiteral("Unknown error");
  }
}

}  // namespace

void ShowCaughtException(ErrorShown when) noexcept {
  try {
    const QString message = CaughtMessage();
    if (when == ErrorShown::Later)
      QTimer::singleShot(0, qApp, [message] { TApplication::ShowException(message); });
    else
      TApplication::ShowException(message);
  } catch (...) {
    // No memory left even for the message: the handler has ended all the same.
  }
}
