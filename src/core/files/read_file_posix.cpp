// The POSIX half of reading a small file: opened without blocking (a FIFO or a device never makes
// the program wait), fstat tells what it is and how large.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "files/read_file.h"
#include "files/system_error.h"

namespace oberbeck {

namespace {

// Owns one descriptor and closes it on every return from ReadFileUpTo; copying is deleted because
// two owners would close the same number twice.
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

FileRead Failed(FileRead::Fault fault, int error) {
  FileRead read;
  read.fault = fault;
  read.reason = SystemErrorReason(error);
  return read;
}

}  // namespace

FileRead ReadFileUpTo(const std::string& path, std::size_t limit) {
  if (path.empty()) return Failed(FileRead::Fault::CannotOpen, ENOENT);
  // O_NOCTTY keeps a terminal from becoming the controlling one, since the kind of file is known
  // only after fstat.
  const Descriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (file.get() < 0) return Failed(FileRead::Fault::CannotOpen, errno);
  struct stat st {};
  // Asks the open descriptor, not the path, so the file judged is the file read even if the name
  // is replaced in between.
  if (fstat(file.get(), &st) != 0) return Failed(FileRead::Fault::CannotRead, errno);
  FileRead read;
  if (S_ISDIR(st.st_mode)) {
    read.fault = FileRead::Fault::Directory;
  } else if (!S_ISREG(st.st_mode)) {
    read.fault = FileRead::Fault::NotRegular;
  } else {
    // Keeps errno from the failing read, because ReadToLimit still clears its buffer before the
    // reason is worded.
    int error = 0;
    ReadToLimit(read, static_cast<unsigned long long>(st.st_size), limit,
                [&file, &error](char* buffer, std::size_t room) -> long long {
                  while (true) {
                    const ssize_t got = ::read(file.get(), buffer, room);
                    if (got >= 0) return got;
                    // A signal that interrupts the read before any data arrives only repeats it.
                    if (errno != EINTR) {
                      error = errno;
                      return -1;
                    }
                  }
                });
    if (read.fault == FileRead::Fault::CannotRead) read.reason = SystemErrorReason(error);
  }
  return read;
}

}  // namespace oberbeck
