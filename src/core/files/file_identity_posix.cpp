// The POSIX half of a file's identity: its device and inode.
#include <sys/stat.h>

#include "files/file_identity.h"

namespace oberbeck {

std::optional<std::string> FileIdentityOf(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return std::nullopt;
  return std::to_string(static_cast<unsigned long long>(status.st_dev)) + ":" +
         std::to_string(static_cast<unsigned long long>(status.st_ino));
}

}  // namespace oberbeck
