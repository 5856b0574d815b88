// Saving the processing's files: a symbolic link's target is replaced and the link stays; what is
// not a regular file, the report itself and a read-only file are refused and left as they were;
// every reason is Russian, without the system's English text.
#include "files/output_file.h"

#include <gtest/gtest.h>

#if defined(_WIN32)
#include <windows.h>
#else
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#endif

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "save_fixture.h"

namespace oberbeck::results {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Paths cross to the program as UTF-8 on every platform (not the ANSI code page of Windows).
fs::path PathOf(std::string_view utf8) {
  return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string Utf8(const fs::path& path) {
  const std::u8string name = path.u8string();
  return std::string(name.begin(), name.end());
}

bool HasLatinLetter(const std::string& text) {
  for (const char c : text)
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
  return false;
}

// A fresh directory with the report "report.html" in it.
class OutputDir : public testing::Test {
 protected:
  void SetUp() override {
    std::random_device random;
    do {
      dir = fs::temp_directory_path() / ("oberbeck-output-" + std::to_string(random()));
    } while (!fs::create_directory(dir));
    WriteFile(dir / "report.html", "the report");
  }
  void TearDown() override {
    std::error_code ignored;
    fs::permissions(dir / "ro.csv", fs::perms::owner_all, ignored);
    fs::remove_all(dir, ignored);
  }
  fs::path dir;
};

struct SaveCase {
  const char* name;
  std::function<void(const fs::path& dir)> setUp;
  const char* out;     // the path saved to, in the directory (or absolute)
  const char* reason;  // "" for a save that succeeds
  const char* target;  // the file that then holds the bytes ("" when refused)
};

class Save : public OutputDir, public testing::WithParamInterface<SaveCase> {};

// Everything in the directory: names with their kinds and contents.
std::string Listing(const fs::path& dir) {
  std::string listing;
  for (const auto& entry : fs::directory_iterator(dir)) {
    listing += entry.path().filename().string();
    if (entry.is_symlink())
      listing += " -> " + fs::read_symlink(entry.path()).string();
    else if (entry.is_regular_file())
      listing += " = " + ReadFile(entry.path());
    listing += "\n";
  }
  return listing;
}

TEST_P(Save, FollowsLinksAndRefusesWhatItMayNotReplace) {
  const SaveCase& c = GetParam();
  if (c.setUp) c.setUp(dir);
  const fs::path out = PathOf(c.out).is_absolute() ? PathOf(c.out) : dir / PathOf(c.out);
  const bool wasLink = fs::is_symlink(out);
  const std::string before = Listing(dir);
  const std::string reason = SaveOutputFile(Utf8(out), "new bytes", Utf8(dir / "report.html"));
  EXPECT_EQ(reason, c.reason);
  EXPECT_FALSE(HasLatinLetter(reason)) << reason;
  EXPECT_EQ(ReadFile(dir / "report.html"), "the report");
  if (*c.reason != '\0') {
    EXPECT_EQ(Listing(dir), before);  // nothing changed, no temporary file left
  } else {
    EXPECT_EQ(ReadFile(dir / c.target), "new bytes");
    EXPECT_EQ(fs::is_symlink(out), wasLink);  // a link stays a link
  }
}

#if !defined(_WIN32)
void Link(const fs::path& dir, const char* name, const char* target) {
  fs::create_symlink(target, dir / name);
}
#endif

// Cases that every platform can set up, then those that need POSIX links, FIFOs and devices.
std::vector<SaveCase> SaveCases() {
  std::vector<SaveCase> cases = {
      SaveCase{"NewFile", {}, "new.csv", "", "new.csv"},
      SaveCase{"ExistingFile", [](const fs::path& d) { WriteFile(d / "old.csv", "old"); },
               "old.csv", "", "old.csv"},
      SaveCase{"Directory", [](const fs::path& d) { fs::create_directory(d / "folder"); }, "folder",
               "это папка, а не файл", ""},
      SaveCase{
          "TheReportItself", {}, "report.html", "это сам отчёт, из которого взяты отсчёты", ""},
      SaveCase{"TheReportUnderAnotherName",
               [](const fs::path& d) { fs::create_hard_link(d / "report.html", d / "h.csv"); },
               "h.csv", "это сам отчёт, из которого взяты отсчёты", ""},
      SaveCase{"ReadOnlyFile",
               [](const fs::path& d) {
                 WriteFile(d / "ro.csv", "old");
                 fs::permissions(d / "ro.csv", fs::perms::owner_read);
               },
               "ro.csv", "файл только для чтения", ""},
      SaveCase{
          "MissingDirectory", {}, "нет/out.csv", "папка не найдена или имя файла недопустимо", ""},
  };
#if defined(_WIN32)
  cases.push_back(SaveCase{"Device", {}, "NUL", "это не обычный файл, а устройство или канал", ""});
#else
  const std::vector<SaveCase> posix = {
      SaveCase{"LinkToAFile",
               [](const fs::path& d) {
                 fs::create_directory(d / "sub");
                 WriteFile(d / "sub" / "t.csv", "old");
                 Link(d, "link.csv", "sub/t.csv");
               },
               "link.csv", "", "sub/t.csv"},
      SaveCase{"DanglingLink", [](const fs::path& d) { Link(d, "link.csv", "made.csv"); },
               "link.csv", "", "made.csv"},
      SaveCase{"ChainOfLinks",
               [](const fs::path& d) {
                 WriteFile(d / "t.csv", "old");
                 Link(d, "one.csv", "t.csv");
                 Link(d, "two.csv", "one.csv");
               },
               "two.csv", "", "t.csv"},
      SaveCase{"LinkToADirectory",
               [](const fs::path& d) {
                 fs::create_directory(d / "folder");
                 Link(d, "link", "folder");
               },
               "link", "это папка, а не файл", ""},
      SaveCase{"Fifo", [](const fs::path& d) { mkfifo((d / "fifo").c_str(), 0644); }, "fifo",
               "это не обычный файл, а устройство или канал", ""},
      SaveCase{"Device", {}, "/dev/null", "это не обычный файл, а устройство или канал", ""},
      SaveCase{"TheReportThroughALink", [](const fs::path& d) { Link(d, "l.csv", "report.html"); },
               "l.csv", "это сам отчёт, из которого взяты отсчёты", ""},
      SaveCase{"LinkLoop",
               [](const fs::path& d) {
                 Link(d, "a", "b");
                 Link(d, "b", "a");
               },
               "a", "слишком много символических ссылок", ""},
  };
  cases.insert(cases.end(), posix.begin(), posix.end());
#endif
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Cases, Save, testing::ValuesIn(SaveCases()),
                         [](const testing::TestParamInfo<SaveCase>& info) {
                           return info.param.name;
                         });

#if defined(_WIN32)
// A symbolic link, where this account may make one (SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE)
// and the system makes it (wine's CreateSymbolicLinkW reports success and makes nothing).
bool IsLink(const fs::path& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}
bool MakeLink(const fs::path& link, const fs::path& target) {
  constexpr DWORD kUnprivileged = 0x2;
  return CreateSymbolicLinkW(link.c_str(), target.c_str(), kUnprivileged) != 0 && IsLink(link);
}

// As on POSIX systems: a link's target is replaced and the link stays, a dangling link's target is
// created.
TEST_F(OutputDir, LinksAreFollowedToTheirTargets) {
  WriteFile(dir / "t.csv", "old");
  if (!MakeLink(dir / "link.csv", "t.csv") || !MakeLink(dir / "dangling.csv", "made.csv"))
    GTEST_SKIP() << "no symbolic links here";
  EXPECT_EQ(SaveOutputFile(Utf8(dir / "link.csv"), "new bytes"), "");
  EXPECT_EQ(ReadFile(dir / "t.csv"), "new bytes");
  EXPECT_TRUE(IsLink(dir / "link.csv"));
  EXPECT_EQ(SaveOutputFile(Utf8(dir / "dangling.csv"), "new bytes"), "");
  EXPECT_EQ(ReadFile(dir / "made.csv"), "new bytes");
  EXPECT_TRUE(IsLink(dir / "dangling.csv"));
}
#else
// A limit on the size of files: the write fails with its reason instead of ending the program with
// SIGXFSZ, and no temporary file stays behind.
TEST_F(OutputDir, FileSizeLimitFailsTheWrite) {
  const std::string out = Utf8(dir / "out.csv");
  const std::string outcome = test::RunInChild([&out] {
    std::signal(SIGXFSZ, SIG_DFL);
    const rlimit limit{100, 100};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return std::string("SKIP: setrlimit");
    return SaveOutputFile(out, std::string(1000, 'x'));
  });
  if (outcome.rfind("SKIP", 0) == 0) GTEST_SKIP() << outcome;
  EXPECT_EQ(outcome, "файл слишком велик");
  EXPECT_EQ(Listing(dir), "report.html = the report\n");
}
#endif

TEST(NotSaved, Message) {
  EXPECT_EQ(NotSavedMessage("ro.csv", "файл только для чтения"),
            "Файл «ro.csv» не сохранён: файл только для чтения.");
}

}  // namespace
}  // namespace oberbeck::results
