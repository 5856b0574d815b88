/*
 * Supplies the reserve's placeholders: read-only descriptors of /dev/null, closed on exec.
 */
#include <fcntl.h>
#include <unistd.h>

#include "platform/descriptor_reserve_system.h"

int OpenSpareDescriptor() {
  return ::open("/dev/null", O_RDONLY | O_CLOEXEC);
}

void CloseSpareDescriptor(int fd) {
  ::close(fd);
}
