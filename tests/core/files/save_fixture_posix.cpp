// The POSIX half of the save tests' helpers: scratch directories with their modes, descriptors,
// child processes, another user, private mounts.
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
#include <filesystem>

#include "save_fixture.h"

namespace oberbeck::test {

ScratchDir::ScratchDir() {
  std::string pattern = testing::TempDir() + "oberbeck-report-XXXXXX";
  // mkdtemp overwrites the X's in place, hence the writable string, and creates the directory with
  // mode 0700; the chmod below lets another user enter it.
  if (mkdtemp(pattern.data()) == nullptr) {
    ADD_FAILURE() << "mkdtemp: " << std::strerror(errno);
  }
  path_ = pattern;
  chmod(path_.c_str(), 0755);
}

ScratchDir::~ScratchDir() {
  // Give write and search permission back everywhere, so the tree can be removed.
  std::error_code error;
  for (auto it = std::filesystem::recursive_directory_iterator(path_, error);
       it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    // Runs before the increment descends into this directory, which needs the permission just
    // restored.
    if (it->is_directory(error)) chmod(it->path().c_str(), 0755);
  }
  chmod(path_.c_str(), 0755);
  std::filesystem::remove_all(path_, error);
}

// The walk's own descriptor is in the count too, but equally in each call, so comparing two counts
// still works.
int OpenDescriptors() {
  return static_cast<int>(DirEntries("/proc/self/fd").size());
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
    // _exit skips the exit handlers and stdio flushing inherited from the parent, which would
    // otherwise run twice.
    _exit(0);
  }
  // While the parent holds a write end, the read loop would never see the end of the pipe.
  close(fds[1]);
  std::string result;
  char buffer[512];
  ssize_t n;
  while ((n = read(fds[0], buffer, sizeof buffer)) > 0) result.append(buffer, n);
  close(fds[0]);
  int status = 0;
  // Waiting comes after reading: a child with more output than the pipe holds would block in write
  // and never exit.
  waitpid(pid, &status, 0);
  // A child killed by signal 11 without a core dump, for instance, has status 11.
  if (!WIFEXITED(status))
    result += " (child ended abnormally, status " + std::to_string(status) + ")";
  return result;
}

bool DropPrivileges() {
  if (geteuid() != 0) return true;
  // The order matters: changing groups needs root, which setuid gives up for good.
  return setgroups(0, nullptr) == 0 && setgid(kNobody) == 0 && setuid(kNobody) == 0 &&
         geteuid() == kNobody;
}

std::optional<std::string> MountPrivateTmpfs(const std::string& dir, int sizeKiB) {
  if (unshare(CLONE_NEWNS) != 0) return std::string("unshare: ") + std::strerror(errno);
  // The new namespace inherits shared propagation, so without this the tmpfs could appear in the
  // parent's namespace as well. It must follow unshare, or it would change the caller's own
  // mounts.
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
