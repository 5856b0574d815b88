// The POSIX half of the report reader: the file is opened without blocking (a FIFO or a device
// never makes the program wait), must be a regular file, and is read only up to
// kMaxReportFileSize + 1 bytes, so a huge file is refused without being read whole.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <system_error>

#include "report/report_reader.h"
#include "report/report_reader_detail.h"

namespace oberbeck {

namespace {

// The system's reason, in Russian for the usual ones.
std::string Reason(int error) {
  switch (error) {
    case ENOENT:
      return "файл не найден";
    case ENOTDIR:
      return "путь не найден";
    case EACCES:
    case EPERM:
      return "нет доступа";
    case EISDIR:
      return "это папка, а не файл";
    case ENAMETOOLONG:
      return "слишком длинное имя";
    case ELOOP:
      return "слишком много символических ссылок";
    case EMFILE:
    case ENFILE:
      return "слишком много открытых файлов";
    case EIO:
      return "ошибка ввода-вывода";
    default:
      return std::generic_category().message(error) + " (errno " + std::to_string(error) + ")";
  }
}

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

[[noreturn]] void CannotOpen(const std::string& path, int error) {
  CannotOpenReport(path, Reason(error));
}
[[noreturn]] void CannotRead(const std::string& path, int error) {
  CannotReadReport(path, Reason(error));
}

}  // namespace

ReportTexts ReadReportFile(const std::string& path) {
  if (path.empty()) CannotOpen(path, ENOENT);
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) CannotOpen(path, errno);
  const Descriptor file(fd);
  struct stat st {};
  if (fstat(fd, &st) != 0) CannotRead(path, errno);
  if (S_ISDIR(st.st_mode)) CannotOpen(path, EISDIR);
  if (!S_ISREG(st.st_mode)) NotARegularFile(path);
  if (st.st_size < 0 || static_cast<unsigned long long>(st.st_size) > kMaxReportFileSize) {
    throw EReportFormat(ReportTooLargeMessage(path, static_cast<unsigned long long>(st.st_size)));
  }
  // The size may change while reading: read to the end, but never more than the limit and one.
  const std::size_t limit = kMaxReportFileSize + 1;
  std::string bytes(static_cast<std::size_t>(st.st_size) + 1, '\0');
  std::size_t total = 0;
  while (true) {
    if (total == bytes.size()) {
      if (bytes.size() >= limit) break;
      bytes.resize(std::min(limit, 2 * bytes.size()));
    }
    const ssize_t got = read(fd, bytes.data() + total, bytes.size() - total);
    if (got < 0) {
      if (errno == EINTR) continue;
      CannotRead(path, errno);
    }
    if (got == 0) break;
    total += static_cast<std::size_t>(got);
  }
  if (total > kMaxReportFileSize) {
    throw EReportFormat(ReportTooLargeMessage(path, static_cast<unsigned long long>(total)));
  }
  bytes.resize(total);
  return ParseReportBytes(bytes, path);
}

}  // namespace oberbeck
