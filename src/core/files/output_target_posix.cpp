// The POSIX half of examining an output path: lstat and readlink follow the links one by one,
// stat's device and inode numbers tell whether two names are one file.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "files/output_target.h"

namespace oberbeck::results {

namespace {

constexpr int kMaxLinks = 40;  // as the kernel's own limit for one path

std::string DirectoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The target of the link at `path`, relative targets taken from the link's directory; empty with
// `error` set when it cannot be read.
std::string LinkTarget(const std::string& path, int& error) {
  std::string target(256, '\0');
  while (true) {
    const ssize_t length = readlink(path.c_str(), target.data(), target.size());
    if (length < 0) {
      error = errno;
      return {};
    }
    if (static_cast<std::size_t>(length) < target.size()) {
      target.resize(static_cast<std::size_t>(length));
      break;
    }
    target.resize(target.size() * 2);
  }
  return !target.empty() && target.front() == '/' ? target : DirectoryOf(path) + target;
}

}  // namespace

OutputTarget InspectOutput(const std::string& path, const std::string& input) {
  OutputTarget out;
  out.path = path;
  struct stat st {};
  for (int links = 0;; ++links) {
    if (lstat(out.path.c_str(), &st) != 0) {
      if (errno != ENOENT) out.error = errno;
      return out;  // Missing: created anew (a missing directory is the save's to report)
    }
    if (!S_ISLNK(st.st_mode)) break;
    if (links == kMaxLinks) {
      out.error = ELOOP;
      return out;
    }
    std::string target = LinkTarget(out.path, out.error);
    if (out.error != 0) return out;
    out.path = std::move(target);
  }
  if (S_ISDIR(st.st_mode)) {
    out.kind = OutputTarget::Kind::Directory;
  } else if (!S_ISREG(st.st_mode)) {
    out.kind = OutputTarget::Kind::Other;
  } else {
    out.kind = OutputTarget::Kind::Regular;
    out.readOnly =
        (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ||
        (faccessat(AT_FDCWD, out.path.c_str(), W_OK, AT_EACCESS) != 0 && errno == EACCES);
  }
  struct stat in {};
  out.sameAsInput = !input.empty() && stat(input.c_str(), &in) == 0 && in.st_dev == st.st_dev &&
                    in.st_ino == st.st_ino;
  return out;
}

}  // namespace oberbeck::results
