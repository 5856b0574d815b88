// The POSIX half of the all-or-nothing save: temporary file, fsync, rename.

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "files/report_file.h"
#include "files/temp_name.h"

namespace oberbeck {

namespace {

[[noreturn]] void FailErrno(int posixErrno) {
  throw ESaveFailed(InOutErrorCode(posixErrno), posixErrno);
}

// The temporary file: closed and removed unless it became the report.
class TempFile {
 public:
  TempFile() = default;
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  ~TempFile() {
    if (fd >= 0) close(fd);
    if (!path.empty() && !committed) unlink(path.c_str());
  }

  std::string path;
  int fd = -1;
  bool committed = false;
};

// Creates the temporary file with O_EXCL, so it never opens a file that someone else made.
void CreateTemp(TempFile& temp, const std::string& path) {
  TempNames names(path, "/");
  for (int attempt = 0; attempt < TempNames::kAttempts; ++attempt) {
    std::string candidate = names.Next();
    const int fd = open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      temp.fd = fd;
      temp.path = std::move(candidate);
      return;
    }
    if (errno == EEXIST) continue;
    // Only a directory of the path can be missing here: the file itself is being created.
    if (errno == ENOENT) throw ESaveFailed(io_error::kPathNotFound, ENOENT);
    FailErrno(errno);
  }
  FailErrno(EEXIST);
}

// Refuses to replace a report that may not be written; returns its permission bits, or -1 when
// there is no report yet.
int CheckReplaceable(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) {
    if (errno == ENOENT)
      return -1;  // no report yet (or no directory: creating the temp file tells)
    FailErrno(errno);
  }
  if (S_ISDIR(st.st_mode)) FailErrno(EISDIR);
  // A rename would pass over the report's read-only mode, so test it as an open for writing would,
  // and refuse a file without any write bit even where the user may override the mode bits.
  if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) FailErrno(EACCES);
  if (faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) FailErrno(errno);
  return static_cast<int>(st.st_mode & 07777);
}

void WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      FailErrno(errno);
    }
    if (written == 0) FailErrno(ENOSPC);
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

// Makes the rename itself durable. Best effort: the report is already in place, so a failure here
// is not reported as a failed save.
void SyncDirectory(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::string dir = slash == std::string::npos ? "."
                          : slash == 0               ? "/"
                                                     : path.substr(0, slash);
  const int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

}  // namespace

int InOutErrorCode(int systemError) {
  using namespace io_error;
  switch (systemError) {
    case ENOENT:
      return kFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
      return kPathNotFound;
    case EMFILE:
    case ENFILE:
      return kTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
      return kAccessDenied;
    case ENOSPC:
    case EDQUOT:
      return kDiskFull;
    case ETXTBSY:
    case EBUSY:
      return kSharingViolation;
    case EIO:
      return kWriteFault;
    default:
      return systemError;
  }
}

void IgnoreFileSizeSignal() {
  struct sigaction current {};
  if (sigaction(SIGXFSZ, nullptr, &current) == 0 && current.sa_handler == SIG_DFL) {
    std::signal(SIGXFSZ, SIG_IGN);
  }
}

void WriteBytesAsTheyAre(std::FILE*) {}

void SaveFileAtomically(const std::string& path, std::string_view bytes) {
  const int existingMode = CheckReplaceable(path);
  IgnoreFileSizeSignal();
  TempFile temp;
  CreateTemp(temp, path);
  // Best effort: a file system without permission bits keeps its own.
  if (existingMode >= 0) fchmod(temp.fd, static_cast<mode_t>(existingMode));
  WriteAll(temp.fd, bytes);
  if (fsync(temp.fd) != 0) FailErrno(errno);
  const int fd = temp.fd;
  temp.fd = -1;  // closed below whatever close() returns
  if (close(fd) != 0 && errno != EINTR) FailErrno(errno);
  if (rename(temp.path.c_str(), path.c_str()) != 0) FailErrno(errno);
  temp.committed = true;
  SyncDirectory(path);
}

}  // namespace oberbeck
