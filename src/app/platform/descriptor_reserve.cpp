#include "platform/descriptor_reserve.h"

#include <QtGlobal>
#include <array>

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

// How many SpareDescriptors are alive: the reserve is taken back when the last of them ends.
int spares = 0;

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

SpareDescriptors::SpareDescriptors() {
  ++spares;
  FreeReserve();
}

SpareDescriptors::~SpareDescriptors() {
  if (--spares == 0) ReserveDescriptors();
}
