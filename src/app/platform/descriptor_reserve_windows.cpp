#include <fcntl.h>
#include <io.h>

#include "platform/descriptor_reserve_system.h"

// Windows gives a process millions of handles, but the C run-time's descriptors are limited too;
// the reserve is kept the same way, on the null device.
int OpenSpareDescriptor() {
  return _wopen(L"NUL", _O_RDONLY | _O_NOINHERIT);
}

void CloseSpareDescriptor(int fd) {
  _close(fd);
}
