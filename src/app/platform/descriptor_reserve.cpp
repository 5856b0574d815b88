#include "platform/descriptor_reserve.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <QtGlobal>
#include <algorithm>
#include <array>
#include <vector>

#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

std::array<int, kDescriptorReserve> reserve = [] {
  std::array<int, kDescriptorReserve> none{};
  none.fill(-1);
  return none;
}();

// The windows shown since the reserve was freed and not yet exposed or hidden.
std::vector<QPointer<QWindow>> awaited;

}  // namespace

bool ReserveDescriptors() {
#if defined(Q_OS_UNIX)
  for (int& fd : reserve)
    if (fd < 0) fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
#endif
  return ReservedDescriptors() == kDescriptorReserve;
}

int ReservedDescriptors() {
  int held = 0;
  for (const int fd : reserve) held += fd >= 0 ? 1 : 0;
  return held;
}

namespace {

void FreeReserve() {
#if defined(Q_OS_UNIX)
  for (int& fd : reserve) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
#endif
}

}  // namespace

WindowDescriptors::WindowDescriptors(QObject* receiver, const QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::Show && type != QEvent::Hide && type != QEvent::Expose) return;
  QWindow* window = nullptr;
  if (type == QEvent::Expose) {
    if (receiver->isWindowType()) window = static_cast<QWindow*>(receiver);
  } else if (receiver->isWidgetType() && static_cast<QWidget*>(receiver)->isWindow()) {
    window = static_cast<QWidget*>(receiver)->windowHandle();
  }
  if (window == nullptr) return;
  if (type == QEvent::Show) {
    FreeReserve();
    awaited.emplace_back(window);
  } else if (std::find(awaited.begin(), awaited.end(), window) != awaited.end()) {
    done_ = window;
  }
}

WindowDescriptors::~WindowDescriptors() {
  if (done_ == nullptr) return;
  // The event has been handled: an exposed window has been painted, a hidden one needs nothing.
  std::erase_if(awaited, [this](const QPointer<QWindow>& w) { return w == nullptr || w == done_; });
  if (awaited.empty()) ReserveDescriptors();
}

SpareDescriptors::SpareDescriptors() {
  FreeReserve();
}

SpareDescriptors::~SpareDescriptors() {
  ReserveDescriptors();
}
