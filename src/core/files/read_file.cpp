/*
 * Fills a caller's FileRead through a read callback, growing the buffer as data arrives, and ends
 * with the exact bytes or a fault.
 */
#include "files/read_file.h"

#include <algorithm>

namespace oberbeck {

void ReadToLimit(FileRead& read, unsigned long long size, std::size_t limit,
                 const std::function<long long(char* buffer, std::size_t room)>& readSome) {
  if (size > limit) {
    read.fault = FileRead::Fault::TooLarge;
    read.size = size;
    return;
  }
  const std::size_t most = limit + 1;
  std::string& bytes = read.bytes;
  // The spare byte lets the end show without growing: size 10 gives 11 bytes, 10 are read, and the
  // next call returns 0.
  bytes.assign(static_cast<std::size_t>(size) + 1, '\0');
  std::size_t total = 0;
  while (true) {
    if (total == bytes.size()) {
      if (bytes.size() >= most) break;
      bytes.resize(std::min(most, 2 * bytes.size()));
    }
    const long long got = readSome(bytes.data() + total, bytes.size() - total);
    if (got < 0) {
      read.fault = FileRead::Fault::CannotRead;
      bytes.clear();
      return;
    }
    if (got == 0) break;
    total += static_cast<std::size_t>(got);
  }
  if (total > limit) {
    read.fault = FileRead::Fault::TooLarge;
    read.size = total;
    bytes.clear();
    return;
  }
  bytes.resize(total);
}

}  // namespace oberbeck
