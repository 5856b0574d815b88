/*
 * Gives the report's tests a temporary directory, file helpers and a way to run one save and
 * describe its result as a single string. AttemptSave records the file, the directory's names and
 * the number of open descriptors, saves between two hooks, then compares. RunInChild forks, so
 * that process-wide changes such as DropPrivileges or MountPrivateTmpfs end with the child, and
 * brings back only text. That is why outcomes are compared as strings, with Describe on one side
 * and FailedCleanly on the other.
 */
#include "save_fixture.h"

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "numbers/errors.h"
#include "report/report.h"
#include "report/report_file.h"

namespace oberbeck::test {

ScratchDir::ScratchDir() {
  std::string pattern = testing::TempDir() + "oberbeck-report-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) {
    ADD_FAILURE() << "mkdtemp: " << std::strerror(errno);
  }
  path_ = pattern;
  // mkdtemp creates the directory with mode 0700; 0755 lets another user, such as kNobody after
  // DropPrivileges, enter and list it but not write.
  chmod(path_.c_str(), 0755);
}

ScratchDir::~ScratchDir() {
  // Give write and search permission back everywhere, so the tree can be removed.
  std::error_code error;
  // The body's chmod on a directory runs before the increment descends into it, so a locked
  // subdirectory can still be walked.
  for (auto it = std::filesystem::recursive_directory_iterator(path_, error);
       it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    if (it->is_directory(error)) chmod(it->path().c_str(), 0755);
  }
  chmod(path_.c_str(), 0755);
  std::filesystem::remove_all(path_, error);
}

std::string ScratchDir::report() const {
  return path_ + "/" + kReportFileName;
}

// Gives nullopt for a missing file and an empty string for an empty one, so AttemptSave can tell
// the two apart.
std::optional<std::string> ReadFile(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) ADD_FAILURE() << "cannot write " << path;
}

std::set<std::string> DirEntries(const std::string& dir) {
  std::set<std::string> names;
  DIR* d = opendir(dir.c_str());
  if (d == nullptr) return names;
  while (const dirent* entry = readdir(d)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.insert(name);
  }
  closedir(d);
  return names;
}

// The count includes the descriptor that opendir holds while listing, so only differences between
// two calls mean anything.
int OpenDescriptors() {
  return static_cast<int>(DirEntries("/proc/self/fd").size());
}

// Stray files and open descriptors are named only when present: a clean failure reads "code 5
// 'text', report as before".
std::string SaveOutcome::Describe() const {
  std::ostringstream out;
  out << "code " << code << " '" << message << "'"
      << (reportAsBefore ? ", report as before" : ", report changed")
      << (onlyReportLeft ? "" : ", stray files left")
      << (descriptorsClosed ? "" : ", descriptor left open");
  return out.str();
}

std::string FailedCleanly(int code, const std::string& message) {
  SaveOutcome expected;
  expected.code = code;
  expected.message = message;
  expected.reportAsBefore = true;
  expected.onlyReportLeft = true;
  expected.descriptorsClosed = true;
  return expected.Describe();
}

SaveOutcome AttemptSave(const std::string& dir, std::string_view bytes, const std::string& name,
                        const SaveHooks& hooks) {
  const std::string fileName = name.empty() ? std::string(kReportFileName) : name;
  const std::string report = dir + "/" + fileName;
  const std::optional<std::string> before = ReadFile(report);
  std::set<std::string> entries = DirEntries(dir);
  const int descriptors = OpenDescriptors();

  SaveOutcome outcome;
  if (hooks.during) hooks.during();
  std::exception_ptr failure;
  try {
    SaveFileAtomically(report, bytes);
  } catch (const EInOutError&) {
    failure = std::current_exception();
  }
  // Descriptors the case used up are given back before the error is looked at: the undefined
  // behaviour sanitizer's check of the exception's type needs one.
  if (hooks.after) hooks.after();
  if (failure) {
    try {
      std::rethrow_exception(failure);
    } catch (const EInOutError& e) {
      outcome.code = e.errorCode();
      outcome.message = e.what();
    }
  }
  outcome.reportAsBefore = ReadFile(report) == before;
  // The name goes into both sets, so a report that appears through a successful save is not
  // counted as stray, while a leftover temporary file still makes them differ.
  entries.insert(fileName);
  std::set<std::string> after = DirEntries(dir);
  after.insert(fileName);  // absent when there was none and the save failed
  outcome.onlyReportLeft = after == entries;
  outcome.descriptorsClosed = OpenDescriptors() == descriptors;
  return outcome;
}

std::string RunInChild(const std::function<std::string()>& body) {
  int fds[2];
  if (pipe(fds) != 0) return std::string("pipe: ") + std::strerror(errno);
  const pid_t pid = fork();
  if (pid < 0) return std::string("fork: ") + std::strerror(errno);
  if (pid == 0) {
    close(fds[0]);
    std::string result;
    try {
      result = body();
    } catch (const std::exception& e) {
      result = std::string("exception: ") + e.what();
    }
    std::string_view rest = result;
    while (!rest.empty()) {
      const ssize_t n = write(fds[1], rest.data(), rest.size());
      if (n <= 0) break;
      rest.remove_prefix(static_cast<std::size_t>(n));
    }
    // _exit skips the exit handlers and stdio buffers copied from the parent, which would
    // otherwise run or be flushed twice.
    _exit(0);
  }
  // While the parent holds its own write end, read never reports end of file and the loop below
  // would hang.
  close(fds[1]);
  std::string result;
  char buffer[512];
  ssize_t n;
  while ((n = read(fds[0], buffer, sizeof buffer)) > 0) result.append(buffer, n);
  close(fds[0]);
  int status = 0;
  // Waiting comes after reading because a child with more text than the pipe holds blocks until it
  // is drained.
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status))
    result += " (child ended abnormally, status " + std::to_string(status) + ")";
  return result;
}

// Groups and gid must change before setuid, which takes away the right to change them. A process
// that is not root is left as it is.
bool DropPrivileges() {
  if (geteuid() != 0) return true;
  return setgroups(0, nullptr) == 0 && setgid(kNobody) == 0 && setuid(kNobody) == 0 &&
         geteuid() == kNobody;
}

// Returns nullopt on success, otherwise the failed step. Needs mount privileges, so it must
// precede DropPrivileges. A sizeKiB of 64 gives "size=64k,mode=0755".
std::optional<std::string> MountPrivateTmpfs(const std::string& dir, int sizeKiB) {
  if (unshare(CLONE_NEWNS) != 0) return std::string("unshare: ") + std::strerror(errno);
  // A new namespace can still share mount propagation with the old one; making the whole tree
  // private keeps the tmpfs out of the parent's view.
  if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
    return std::string("making mounts private: ") + std::strerror(errno);
  }
  const std::string options = "size=" + std::to_string(sizeKiB) + "k,mode=0755";
  if (mount("tmpfs", dir.c_str(), "tmpfs", 0, options.c_str()) != 0) {
    return std::string("mount tmpfs: ") + std::strerror(errno);
  }
  return std::nullopt;
}

}  // namespace oberbeck::test
