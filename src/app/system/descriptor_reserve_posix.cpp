#include <fcntl.h>
#include <unistd.h>

#include "system/descriptor_reserve_system.h"

TSpare OpenSpareDescriptor() {
  const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  return fd >= 0 ? fd : kNoSpare;
}

void CloseSpareDescriptor(TSpare spare) {
  ::close(static_cast<int>(spare));
}
