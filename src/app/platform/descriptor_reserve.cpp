#include "platform/descriptor_reserve.h"

#include <array>

#include "platform/descriptor_reserve_system.h"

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
  for (int& fd : reserve)
    if (fd < 0) fd = OpenSpareDescriptor();
  return ReservedDescriptors() == kDescriptorReserve;
}

int ReservedDescriptors() {
  int held = 0;
  for (const int fd : reserve) held += fd >= 0 ? 1 : 0;
  return held;
}

namespace {

void FreeReserve() {
  for (int& fd : reserve) {
    if (fd >= 0) CloseSpareDescriptor(fd);
    fd = -1;
  }
}

}  // namespace

SpareDescriptors::SpareDescriptors() {
  ++spares;
  FreeReserve();
}

SpareDescriptors::~SpareDescriptors() {
  if (--spares == 0) ReserveDescriptors();
}
