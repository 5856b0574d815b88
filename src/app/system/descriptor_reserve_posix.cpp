/*
 * Holds each spare as a read-only /dev/null descriptor, which O_CLOEXEC closes on exec.
 */
#include <fcntl.h>
#include <unistd.h>

#include "system/descriptor_reserve_system.h"

Spare OpenSpareDescriptor() {
  const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  return fd >= 0 ? fd : kNoSpare;
}

void CloseSpareDescriptor(Spare spare) {
  ::close(static_cast<int>(spare));
}
