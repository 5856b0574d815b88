// Saving the processing's files: a symbolic link's target is replaced and the link stays; what is
// not a regular file, the report itself and a read-only file are refused and left as they were;
// every reason is Russian, without the system's English text.
#include "results/output_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace oberbeck::results {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string here, not an error, so callers compare with
// non-empty text to prove that the file exists.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary destroyed at the end of the statement, so the bytes are flushed and
// the file closed before the caller goes on. An existing file is truncated.
void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Looking at single bytes is enough for UTF-8: every byte of a Cyrillic letter has its high bit
// set, so none can fall into the two ASCII ranges.
bool HasLatinLetter(const std::string& text) {
  for (const char c : text)
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
  return false;
}

// A fresh directory with the report "report.html" in it.
class OutputDir : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "oberbeck-output-XXXXXX").string();
    // mkdtemp writes the unique suffix over the X's in place, so it needs the string's own
    // writable buffer, and `dir` can be set only afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    WriteFile(dir / "report.html", "the report");
  }
  void TearDown() override {
    std::error_code ignored;
    // Only one case makes ro.csv. The error_code overloads keep its absence, or a failed removal,
    // from throwing out of the teardown.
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

// The fixture's SetUp runs anew for each parameter, so every case starts from its own directory
// holding just the report.
class Save : public OutputDir, public testing::WithParamInterface<SaveCase> {};

// Everything in the directory: names with their kinds and contents.
std::string Listing(const fs::path& dir) {
  std::string listing;
  for (const auto& entry : fs::directory_iterator(dir)) {
    listing += entry.path().filename().string();
    // The link test must come first: is_regular_file follows links, so a link to a file would be
    // listed by its content, and its replacement by a plain file could go unseen. A FIFO gets its
    // name only, since opening it for reading would block.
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
  const fs::path out = fs::path(c.out).is_absolute() ? fs::path(c.out) : dir / c.out;
  // is_symlink looks at the path itself, so a dangling or looping link also counts. It has to be
  // asked before the save, as does the listing.
  const bool wasLink = fs::is_symlink(out);
  const std::string before = Listing(dir);
  const std::string reason =
      SaveOutputFile(out.string(), "new bytes", (dir / "report.html").string());
  EXPECT_EQ(reason, c.reason);
  EXPECT_FALSE(HasLatinLetter(reason)) << reason;
  EXPECT_EQ(ReadFile(dir / "report.html"), "the report");
  if (*c.reason != '\0') {
    EXPECT_EQ(Listing(dir), before);  // nothing changed, no temporary file left
  } else {
    // The bytes are read from the final file by its own name, not through `out`: for LinkToAFile
    // the save goes to link.csv and sub/t.csv is read.
    EXPECT_EQ(ReadFile(dir / c.target), "new bytes");
    EXPECT_EQ(fs::is_symlink(out), wasLink);  // a link stays a link
  }
}

// The target is stored as given and resolved from the link's directory. It need not exist, which
// the dangling link and the loop rely on.
void Link(const fs::path& dir, const char* name, const char* target) {
  fs::create_symlink(target, dir / name);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Save,
    testing::Values(
        SaveCase{"NewFile", {}, "new.csv", "", "new.csv"},
        SaveCase{"ExistingFile", [](const fs::path& d) { WriteFile(d / "old.csv", "old"); },
                 "old.csv", "", "old.csv"},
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
                   // The path is two.csv -> one.csv -> t.csv. Stopping after one step would
                   // replace one.csv and leave "old" in t.csv, failing the content check.
                   Link(d, "two.csv", "one.csv");
                 },
                 "two.csv", "", "t.csv"},
        SaveCase{"Directory", [](const fs::path& d) { fs::create_directory(d / "folder"); },
                 "folder", "это папка, а не файл", ""},
        SaveCase{"LinkToADirectory",
                 [](const fs::path& d) {
                   fs::create_directory(d / "folder");
                   Link(d, "link", "folder");
                 },
                 "link", "это папка, а не файл", ""},
        SaveCase{"Fifo", [](const fs::path& d) { mkfifo((d / "fifo").c_str(), 0644); }, "fifo",
                 "это не обычный файл, а устройство или канал", ""},
        SaveCase{"Device", {}, "/dev/null", "это не обычный файл, а устройство или канал", ""},
        SaveCase{
            "TheReportItself", {}, "report.html", "это сам отчёт, из которого взяты отсчёты", ""},
        SaveCase{"TheReportThroughALink",
                 [](const fs::path& d) { Link(d, "l.csv", "report.html"); }, "l.csv",
                 "это сам отчёт, из которого взяты отсчёты", ""},
        SaveCase{"TheReportUnderAnotherName",
                 [](const fs::path& d) { fs::create_hard_link(d / "report.html", d / "h.csv"); },
                 "h.csv", "это сам отчёт, из которого взяты отсчёты", ""},
        SaveCase{"ReadOnlyFile",
                 [](const fs::path& d) {
                   WriteFile(d / "ro.csv", "old");
                   // The directory stays writable, so a rename over the file would still be
                   // permitted; the refusal has to come from the file's own mode.
                   fs::permissions(d / "ro.csv", fs::perms::owner_read);
                 },
                 "ro.csv", "файл только для чтения", ""},
        SaveCase{"MissingDirectory",
                 {},
                 "нет/out.csv",
                 "папка не найдена или имя файла недопустимо",
                 ""},
        SaveCase{"LinkLoop",
                 [](const fs::path& d) {
                   Link(d, "a", "b");
                   Link(d, "b", "a");
                 },
                 "a", "слишком много символических ссылок", ""}),
    [](const testing::TestParamInfo<SaveCase>& info) { return info.param.name; });

TEST(NotSaved, Message) {
  // The message supplies the final full stop, so the reasons themselves carry none.
  EXPECT_EQ(NotSavedMessage("ro.csv", "файл только для чтения"),
            "Файл «ro.csv» не сохранён: файл только для чтения.");
}

}  // namespace
}  // namespace oberbeck::results
