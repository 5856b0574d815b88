#pragma once
// What the file system holds at an output path, for the processing's saves: the file a path names
// once its symbolic links are followed, what kind of file that is, and whether it is the report
// the results come from. The system calls are in output_target_<platform>.cpp.

#include <string>

namespace oberbeck::results {

struct OutputTarget {
  enum class Kind { Missing, Regular, Directory, Other };  // Other: a device, a FIFO, a socket
  std::string path;  // the file to replace: `path`, or the final target of its links
  Kind kind = Kind::Missing;
  // A regular file that may not be written: without any write permission (the read-only attribute
  // on Windows), or without one for this user.
  bool readOnly = false;
  bool sameAsInput = false;  // the very file `input` names (through any link or other name)
  int error = 0;             // a system error code when the path could not be examined
};

// Examines `path` (UTF-8), following symbolic links (also dangling ones: the target is then the
// file to create); `input` is the report read, or empty.
OutputTarget InspectOutput(const std::string& path, const std::string& input);

}  // namespace oberbeck::results
