#include "startup/console.h"

void UseParentConsole() {
  // A POSIX program's standard streams are those of the terminal or the pipe it was started with.
}
