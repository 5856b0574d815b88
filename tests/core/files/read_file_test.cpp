// Reading small files whole and up to a limit, and the report read from its file: what is not a
// regular file, what is too large and what cannot be opened is refused with its reason in Russian.
#include "files/read_file.h"

#include <gtest/gtest.h>

#if !defined(_WIN32)
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "../report/report_texts.h"
#include "report/report.h"
#include "report/report_reader.h"
#include "save_fixture.h"

namespace oberbeck {
namespace {

// ---- The read-to-limit loop, with a file that the test makes up ----

// A file that gives its bytes `chunk` at a time, and fails (or grows) as a case says.
struct ReadCase {
  const char* name;
  unsigned long long size;  // the size the file had when it was opened
  std::string content;      // what reading it gives, possibly more or less than `size`
  std::size_t chunk;        // the most bytes one read gives
  long long failAt;         // the offset at which a read fails, or -1
  FileRead::Fault fault;
  std::size_t readUpTo;  // how far the loop may read at the most
};

class ReadLoop : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadLoop, ReadsToTheEndButNeverPastTheLimit) {
  const ReadCase& c = GetParam();
  constexpr std::size_t kLimit = 100;
  std::size_t offset = 0;
  FileRead read;
  ReadToLimit(read, c.size, kLimit, [&](char* buffer, std::size_t room) -> long long {
    if (c.failAt >= 0 && offset >= static_cast<std::size_t>(c.failAt)) return -1;
    const std::size_t n = std::min({room, c.chunk, c.content.size() - offset});
    c.content.copy(buffer, n, offset);
    offset += n;
    return static_cast<long long>(n);
  });
  EXPECT_EQ(read.fault, c.fault);
  EXPECT_LE(offset, c.readUpTo);
  if (c.fault == FileRead::Fault::None) {
    EXPECT_EQ(read.bytes, c.content);
  }
  if (c.fault == FileRead::Fault::TooLarge) {
    EXPECT_GT(read.size, kLimit);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadLoop,
    testing::Values(
        ReadCase{"Empty", 0, "", 7, -1, FileRead::Fault::None, 0},
        ReadCase{"InShortReads", 30, std::string(30, 'a'), 7, -1, FileRead::Fault::None, 30},
        ReadCase{"ExactlyTheLimit", 100, std::string(100, 'b'), 64, -1, FileRead::Fault::None, 100},
        ReadCase{"ShrankWhileRead", 50, std::string(20, 'c'), 64, -1, FileRead::Fault::None, 20},
        ReadCase{"GrewWhileRead", 10, std::string(60, 'd'), 64, -1, FileRead::Fault::None, 60},
        ReadCase{"GrewPastTheLimit", 10, std::string(5000, 'e'), 4096, -1,
                 FileRead::Fault::TooLarge, 101},
        ReadCase{"LargerThanTheLimit", 101, std::string(101, 'f'), 64, -1,
                 FileRead::Fault::TooLarge, 0},
        ReadCase{"FailsMidway", 30, std::string(30, 'g'), 7, 14, FileRead::Fault::CannotRead, 14}),
    [](const testing::TestParamInfo<ReadCase>& info) { return info.param.name; });

// ---- The report's file ----

std::string Filled() {
  return ReportBytes(test::FilledTexts());
}

class ReportFile : public testing::Test {
 protected:
  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = dir_ + "/" + name;
    test::WriteFile(path, bytes);
    return path;
  }

  static std::string RefusalOf(const std::string& path) {
    try {
      ReadReportFile(path);
    } catch (const EReportFormat& e) {
      return e.what();
    }
    return "";
  }

  test::ScratchDir scratch_;
  const std::string dir_ = scratch_.path();
};

TEST_F(ReportFile, ReadsASavedReport) {
  const std::string path = Write(kReportFileName, Filled());
  EXPECT_TRUE(ReadReportFile(path) == test::FilledTexts());
}

TEST_F(ReportFile, MissingFile) {
  const std::string path = dir_ + "/нет.html";
  EXPECT_EQ(RefusalOf(path), "Не удалось открыть файл «" + path + "»: нет такого файла или папки.");
}

TEST_F(ReportFile, MissingDirectory) {
  const std::string path = dir_ + "/нет/отчёт.html";
  EXPECT_EQ(RefusalOf(path), "Не удалось открыть файл «" + path + "»: нет такого файла или папки.");
}

TEST_F(ReportFile, Directory) {
  EXPECT_EQ(RefusalOf(dir_), "Не удалось открыть файл «" + dir_ + "»: это папка, а не файл.");
}

#if !defined(_WIN32)
TEST_F(ReportFile, NotReadable) {
  // As the user nobody in a child when the tests run as root, who reads files without permission.
  const std::string path = Write("closed.html", Filled());
  ASSERT_EQ(chmod(path.c_str(), 0), 0);
  ASSERT_EQ(chmod(dir_.c_str(), 0755), 0);
  const std::string outcome = test::RunInChild([&path] {
    if (!test::DropPrivileges()) return std::string("SKIP: cannot become nobody");
    return RefusalOf(path);
  });
  if (outcome.rfind("SKIP", 0) == 0) GTEST_SKIP() << outcome;
  EXPECT_EQ(outcome, "Не удалось открыть файл «" + path + "»: нет доступа.");
}

TEST_F(ReportFile, Fifo) {
  // A FIFO without a writer would block a plain open; it is refused at once.
  const std::string path = dir_ + "/fifo";
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  EXPECT_EQ(RefusalOf(path), "Файл «" + path +
                                 "» не является отчётом программы: это не обычный файл, а "
                                 "устройство или канал.");
}

TEST_F(ReportFile, DevNull) {
  EXPECT_NE(RefusalOf("/dev/null").find("не обычный файл"), std::string::npos);
}
#endif

TEST_F(ReportFile, HugeFileIsRefusedBySize) {
  // A sparse file of 4 GiB: refused by its size, without being read.
  const std::string path = Write("huge.html", "");
  std::filesystem::resize_file(test::FsPath(path), 4ULL << 30);
  EXPECT_EQ(RefusalOf(path), "Файл «" + path +
                                 "» не является отчётом программы: он слишком велик (4294967296 "
                                 "байт, а отчёт программы занимает несколько килобайт).");
}

TEST_F(ReportFile, JustOverTheLimit) {
  const std::string path = Write("big.html", std::string(kMaxReportFileSize + 1, 'a'));
  EXPECT_NE(RefusalOf(path).find("слишком велик (1048577 байт"), std::string::npos);
}

TEST_F(ReportFile, MalformedFileNamesTheFile) {
  std::string lf;
  for (const char c : Filled()) {
    if (c != '\r') lf += c;
  }
  const std::string path = Write("lf.html", lf);
  EXPECT_EQ(RefusalOf(path), "Файл «" + path +
                                 "» не является отчётом программы: строка 1 оканчивается одним "
                                 "LF вместо CR LF (файл пересохранён другой программой?).");
}

}  // namespace
}  // namespace oberbeck
