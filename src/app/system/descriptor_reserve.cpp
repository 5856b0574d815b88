#include "system/descriptor_reserve.h"

#include <array>

#include "system/descriptor_reserve_system.h"

namespace {

std::array<Spare, kDescriptorReserve> reserve = [] {
  std::array<Spare, kDescriptorReserve> none{};
  none.fill(kNoSpare);
  return none;
}();

// How many SpareDescriptors are alive: the reserve is taken back when the last of them ends.
int spares = 0;

}  // namespace

bool ReserveDescriptors() {
  for (Spare& spare : reserve)
    if (spare == kNoSpare) spare = OpenSpareDescriptor();
  return ReservedDescriptors() == kDescriptorReserve;
}

int ReservedDescriptors() {
  int held = 0;
  for (const Spare spare : reserve) held += spare != kNoSpare ? 1 : 0;
  return held;
}

namespace {

void FreeReserve() {
  for (Spare& spare : reserve) {
    if (spare != kNoSpare) CloseSpareDescriptor(spare);
    spare = kNoSpare;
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
