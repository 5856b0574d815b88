// The report's page: golden files byte for byte, the line structure for any texts, and where each
// text of the window lands.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>

#include "report/report.h"
#include "report_texts.h"

namespace oberbeck {
namespace {

std::string ReadGolden(const std::string& name) {
  const std::string path = std::string(OBERBECK_TEST_DATA_DIR) + "/golden/" + name;
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in.good()) << "cannot read " << path;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The file's lines split at CR LF; fails on a bare CR or LF and on a last line without CR LF.
std::vector<std::string> SplitCrLf(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) {
      ADD_FAILURE() << "the last line has no CR LF";
      break;
    }
    const std::string line = bytes.substr(start, end - start);
    EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << "bare CR or LF in: " << line;
    lines.push_back(line);
    start = end + 2;
  }
  return lines;
}

struct GoldenCase {
  const char* file;
  ReportTexts (*texts)();
};

class ReportGolden : public testing::TestWithParam<GoldenCase> {};

TEST_P(ReportGolden, BytesMatchTheGoldenFile) {
  const std::string expected = ReadGolden(GetParam().file);
  ASSERT_FALSE(expected.empty());
  const std::string actual = ReportBytes(GetParam().texts());
  EXPECT_EQ(actual.size(), expected.size());
  EXPECT_TRUE(actual == expected)
      << "first difference at byte "
      << std::distance(
             actual.begin(),
             std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end()).first);
}

INSTANTIATE_TEST_SUITE_P(Grids, ReportGolden,
                         testing::Values(GoldenCase{"empty.html", test::EmptyTexts},
                                         GoldenCase{"filled.html", test::FilledTexts}),
                         [](const auto& info) {
                           return std::string(info.param.file).substr(0, 5);
                         });

// Texts that try to break the page's structure.
ReportTexts HostileTexts() {
  ReportTexts t = test::FilledTexts();
  t.Param[0] = "line\r\nbreak";
  t.Param[6] = "lf\nonly\rcr";
  t.Cell[0][0] = std::string("nul\0byte", 8);
  t.Cell[1][1] = "\xff\xfe invalid \xc0\xaf utf-8 \xe2\x82";
  t.Cell[9][4] = std::string(10000, 'x');
  t.Hfield = "\xef\xbb\xbf BOM inside";
  return t;
}

class ReportStructure : public testing::TestWithParam<ReportTexts (*)()> {};

TEST_P(ReportStructure, Has106CrLfLinesInWindows1251WithoutBom) {
  const ReportTexts texts = GetParam()();
  const std::string bytes = ReportBytes(texts);
  ASSERT_GE(bytes.size(), 6u);
  EXPECT_EQ(bytes.substr(0, 6), "<html>") << "no byte-order mark, the page starts at once";
  EXPECT_EQ(SplitCrLf(bytes).size(), 106u);
  EXPECT_EQ(bytes.find('\0'), std::string::npos);

  // The bytes are the lines, converted, each followed by CR LF.
  const std::vector<std::string> lines = ReportLines(texts);
  ASSERT_EQ(lines.size(), 106u);
  EXPECT_EQ(lines.back(), "</body></html>");
}

INSTANTIATE_TEST_SUITE_P(Texts, ReportStructure,
                         testing::Values(test::EmptyTexts, test::FilledTexts, HostileTexts));

TEST(ReportStructure, HostileTextsBecomeReferences) {
  const std::vector<std::string> lines = ReportLines(HostileTexts());
  EXPECT_EQ(lines[9], "  <td>r<sub>1</sub> = line&#13;&#10;break м");
  EXPECT_EQ(lines[11], "  <td><center>nul&#65533;byte");
  EXPECT_EQ(lines[21],
            "  <td><center>&#65533;&#65533; invalid &#65533;&#65533; utf-8 &#65533;&#65533;");
  EXPECT_EQ(lines[60 + 9 * 1], "  <td>m<sub>2</sub> = lf&#10;only&#13;cr кг");
  EXPECT_EQ(lines[43], "  <td>h = &#65279; BOM inside м");
  EXPECT_EQ(lines[67], "  <td>h = &#65279; BOM inside м");
}

TEST(ReportLayout, LiteralLinesAreNotEscaped) {
  const std::vector<std::string> lines = ReportLines(test::EmptyTexts());
  EXPECT_EQ(lines[6],
            "<td colspan=5><b><center>№ измерения<td width=45><b><center>"
            "&nbsp;&nbsp;&nbsp;&nbsp;Примечание");
  EXPECT_EQ(lines[57], lines[6]);
  EXPECT_EQ(lines[56], lines[5]);
  EXPECT_EQ(lines[58],
            "<tr><td width=50><b><center>1<td width=50><b><center>2<td width=50><b><center>3"
            "<td width=50><b><center>4<td width=50>");
  EXPECT_EQ(lines[103], "  <td>&nbsp;");
}

TEST(ReportLayout, LiteralsAreWindows1251Bytes) {
  const std::string bytes = ReportBytes(test::EmptyTexts());
  const std::vector<std::string> lines = SplitCrLf(bytes);
  ASSERT_EQ(lines.size(), 106u);
  // "№" is B9, "И" C8, " кг" ends line 8 as EA E3.
  EXPECT_NE(lines[6].find("\xB9 \xE8\xE7\xEC\xE5\xF0\xE5\xED\xE8\xFF"), std::string::npos);
  EXPECT_EQ(lines[2].substr(0, 14), "<h2><center>\xC8\xC7");
  EXPECT_EQ(lines[7].substr(lines[7].size() - 3), " \xEA\xE3");
}

// Where each text of the window lands: 1-based line number -> the line with the text "<marker>".
std::map<int, std::string> Placements(const ReportTexts& t) {
  std::map<int, std::string> at;
  for (int i = 1; i <= 10; ++i) {
    const bool first = i <= 5;
    const int blockStart = first ? 9 + 9 * (i - 1) : 60 + 9 * (i - 6);
    const std::string n = std::to_string(first ? i : i - 5);
    at[blockStart + 1] = (first ? "  <td>r<sub>" : "  <td>m<sub>") + n +
                         "</sub> = " + t.Param[i - 1] + (first ? " м" : " кг");
    for (int j = 1; j <= 5; ++j) at[blockStart + 2 + j] = "  <td><center>" + t.Cell[i - 1][j - 1];
  }
  at[44] = "  <td>h = " + t.Hfield + " м";   // note of row 4
  at[53] = "  <td>m = " + t.Mfield + " кг";  // note of row 5
  at[68] = "  <td>h = " + t.Hfield + " м";   // note of row 6
  at[77] = "  <td>r = " + t.Rfield + " м";   // note of row 7
  return at;
}

// "<prefix><number>", built by appending: g++ 12 at -O3 misreads `"P" + std::to_string(i)` (an
// insert into the front of the temporary) as an overlapping copy and warns with -Wrestrict.
std::string Marker(const char* prefix, int number) {
  std::string marker = prefix;
  marker += std::to_string(number);
  return marker;
}

// A distinct marker in every control: each appears on its own line, every other line is the same
// as with empty texts. Table 2 numbers its rows 1 to 5 again.
TEST(ReportLayout, EveryTextLandsOnItsLine) {
  ReportTexts t;
  for (int i = 1; i <= 10; ++i) {
    t.Param[i - 1] = Marker("P", i);
    for (int j = 1; j <= 5; ++j) t.Cell[i - 1][j - 1] = Marker("C", i * 10 + j);
  }
  t.Hfield = "Hf";
  t.Mfield = "Mf";
  t.Rfield = "Rf";
  const std::vector<std::string> lines = ReportLines(t);
  const std::vector<std::string> empty = ReportLines(test::EmptyTexts());
  ASSERT_EQ(lines.size(), 106u);
  ASSERT_EQ(empty.size(), 106u);
  const std::map<int, std::string> placements = Placements(t);
  EXPECT_EQ(placements.size(), 10u * 6u + 4u);
  for (int line = 1; line <= 106; ++line) {
    const auto it = placements.find(line);
    EXPECT_EQ(lines[line - 1], it != placements.end() ? it->second : empty[line - 1])
        << "line " << line;
  }
  EXPECT_EQ(lines[60], "  <td>m<sub>1</sub> = P6 кг");
  EXPECT_EQ(lines[96], "  <td>m<sub>5</sub> = P10 кг");
}

}  // namespace
}  // namespace oberbeck
