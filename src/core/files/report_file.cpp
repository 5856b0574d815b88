/*
 * Words the code that ESaveFailed carries; a code without its own wording keeps its number, so 112
 * gives "I/O error 112".
 */
#include "files/report_file.h"

#include <string>

namespace oberbeck {

std::string InOutErrorMessage(int code) {
  using namespace io_error;
  switch (code) {
    case kFileNotFound:
      return "File not found";
    case kPathNotFound:
      return "Invalid filename";
    case kTooManyOpenFiles:
      return "Too many open files";
    case kAccessDenied:
      return "File access denied";
    default:
      return "I/O error " + std::to_string(code);
  }
}

}  // namespace oberbeck
