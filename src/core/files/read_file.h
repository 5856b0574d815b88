#pragma once
// Reading a small file whole: only a regular file, never waited on (a FIFO or a device is refused
// before anything is read), and never read beyond a limit, so that a huge file is refused without
// being read whole. The system calls are in read_file_<platform>.cpp.

#include <cstddef>
#include <functional>
#include <string>

namespace oberbeck {

struct FileRead {
  enum class Fault { None, CannotOpen, CannotRead, Directory, NotRegular, TooLarge };
  Fault fault = Fault::None;
  std::string reason;           // CannotOpen, CannotRead: the system's reason (SystemErrorReason)
  unsigned long long size = 0;  // TooLarge: the size found, more than the limit
  std::string bytes;            // None: the file's bytes
};

// Reads the file at `path` (UTF-8), of at most `limit` bytes.
FileRead ReadFileUpTo(const std::string& path, std::size_t limit);

// The part of ReadFileUpTo that both platforms share, once the file is open and known to be a
// regular file of `size` bytes: refuses it by its size, or reads it with `readSome` (the count of
// bytes it put into the buffer, 0 at the end, negative on a failure) until its end, but never more
// than `limit` and one bytes, since the file may grow while it is read. On a failure `read` is left
// for the caller to give its reason (fault CannotRead).
void ReadToLimit(FileRead& read, unsigned long long size, std::size_t limit,
                 const std::function<long long(char* buffer, std::size_t room)>& readSome);

}  // namespace oberbeck
