#pragma once
// Helpers for the save tests: scratch directories, what a save leaves behind, and, on POSIX
// systems, running a save in a child process as an unprivileged user or inside a private mount
// namespace.

#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace oberbeck::test {

// The unprivileged user the permission tests run as when the tests run as root.
constexpr unsigned kNobody = 65534;

// A fresh directory under the test's temporary directory (mode 0755), removed with its contents
// (read-only files included).
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::string& path() const { return path_; }
  std::string report() const;  // path() + "/" + the report's name

 private:
  std::string path_;
};

// A UTF-8 name as a path of the file system (on Windows, not through the ANSI code page).
std::filesystem::path FsPath(const std::string& utf8);

// A regular file's bytes; nothing when there is no regular file or it cannot be read.
std::optional<std::string> ReadFile(const std::string& path);
void WriteFile(const std::string& path, std::string_view bytes);
std::set<std::string> DirEntries(const std::string& dir);
int OpenDescriptors();  // file descriptors, or handles on Windows

// What one save did: its error (code 0 and no message when it saved) and what it left behind.
struct SaveOutcome {
  int code = 0;
  std::string message;
  bool reportAsBefore = false;  // the report's bytes (or its absence) did not change
  bool onlyReportLeft = false;  // the directory holds what it held before, plus the report
  bool descriptorsClosed = false;

  std::string Describe() const;  // one line, for comparing across processes
};

// Saves `bytes` as the file `name` (the report's name by default) in `dir` and records the outcome.
// `during` runs just before the save and `after` just after it, before anything is recorded.
struct SaveHooks {
  std::function<void()> during;
  std::function<void()> after;
};
SaveOutcome AttemptSave(const std::string& dir, std::string_view bytes,
                        const std::string& name = "", const SaveHooks& hooks = {});

// The description of a failed save that changed nothing, as Describe() writes it.
std::string FailedCleanly(int code, const std::string& message);

// POSIX systems only:

// Runs `body` in a forked child and returns what it returned. A body that cannot set up its case
// returns "SKIP: <reason>". A crash or an exception in the child comes back as a description.
std::string RunInChild(const std::function<std::string()>& body);

// In a child: gives up root for the user nobody; true when already unprivileged.
bool DropPrivileges();

// In a child: a private mount namespace with a tmpfs of `sizeKiB` on `dir`; an error text on
// failure.
std::optional<std::string> MountPrivateTmpfs(const std::string& dir, int sizeKiB);

}  // namespace oberbeck::test
