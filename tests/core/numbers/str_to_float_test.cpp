// Conversion of typed text with a decimal comma.
#include <gtest/gtest.h>

#include <array>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#if !defined(_WIN32)
#include <unistd.h>
#endif

#include "numbers/decimal_text.h"
#include "numbers/errors.h"
#include "x87_oracle.h"

namespace oberbeck {
namespace {

struct Accepted {
  std::string text;
  long double value;
};

class StrToFloatAccepts : public ::testing::TestWithParam<Accepted> {};

// The comparison is exact, with no tolerance: each expected value is the compiler's own extended
// reading of the same number.
TEST_P(StrToFloatAccepts, GivesTheNearestExtended) {
  SKIP_WITHOUT_X87();
  const Accepted& c = GetParam();
  const long double v = x87::ToX87(StrToFloat(c.text));
  EXPECT_EQ(v, c.value) << '"' << c.text << '"';
  // Needed for "-0" and "-1E-5000", whose negative zero would pass the equality check with either
  // sign.
  EXPECT_EQ(std::signbit(v), std::signbit(c.value)) << '"' << c.text << '"';
}

// Digits may be missing on one side of the comma, and spaces may stand at both ends. The 23-digit
// negative exponent fits no ordinary integer type, yet must still lead to zero and not wrap round.
// "0,0001e-4999" is 1e-5003, so digits and exponent count together.
INSTANTIATE_TEST_SUITE_P(
    Table, StrToFloatAccepts,
    ::testing::Values(Accepted{"0,1", 0.1L}, Accepted{"0,02", 0.02L}, Accepted{"0,25", 0.25L},
                      Accepted{"0,050", 0.05L}, Accepted{"0,40", 0.4L}, Accepted{"12,30", 12.3L},
                      Accepted{"0", 0.0L}, Accepted{"-0", -0.0L}, Accepted{"+0,3", 0.3L},
                      Accepted{"-0,01", -0.01L}, Accepted{"  0,1", 0.1L}, Accepted{"0,1   ", 0.1L},
                      Accepted{"   7   ", 7.0L}, Accepted{"1,", 1.0L}, Accepted{",5", 0.5L},
                      Accepted{"007,50", 7.5L}, Accepted{"1E3", 1000.0L}, Accepted{"1e-3", 0.001L},
                      Accepted{"1,5E+2", 150.0L}, Accepted{"-2,5e-1", -0.25L},
                      Accepted{",5e1", 5.0L}, Accepted{"1,e1", 10.0L},
                      // Beyond the double range but inside the extended one.
                      Accepted{"1E400", 1e400L}, Accepted{"-1E400", -1e400L},
                      Accepted{"1,18E4932", 1.18e4932L},
                      // Below the extended range: zero of the value's sign.
                      Accepted{"1E-5000", 0.0L}, Accepted{"-1E-5000", -0.0L},
                      Accepted{"0,0001e-4999", 0.0L}, Accepted{"1e-99999999999999999999999", 0.0L},
                      // A thousand digits.
                      Accepted{"1" + std::string(1000, '0'), 1e1000L},
                      Accepted{"0," + std::string(999, '0') + "1", 1e-1000L},
                      Accepted{std::string(1000, '0') + ",25", 0.25L},
                      Accepted{"0,1" + std::string(1000, '0') + "e-2", 0.001L}));

// The ten bytes of the extended value, as the Linux build reads the text: every platform's C
// runtime must give these, bit for bit.
struct ExtendedBytes {
  std::string text;
  std::array<unsigned char, 10> bytes;
};

class StrToFloatBytes : public ::testing::TestWithParam<ExtendedBytes> {};

// The bytes are built from the value's two integer parts, so unlike the table above this test
// needs no x87 unit and runs on every platform.
TEST_P(StrToFloatBytes, AreThoseOfTheLinuxBuild) {
  const Extended v = StrToFloat(GetParam().text);
  std::array<unsigned char, 10> bytes{};
  // The lowest byte comes first: k = 0 takes bits 0 to 7 of the significand and k = 7 takes bits
  // 56 to 63. Shifting gives this order whatever the machine's own byte order.
  for (int k = 0; k < 8; ++k) bytes[k] = static_cast<unsigned char>(v.Significand() >> (8 * k));
  bytes[8] = static_cast<unsigned char>(v.SignExponent());
  bytes[9] = static_cast<unsigned char>(v.SignExponent() >> 8);
  EXPECT_EQ(bytes, GetParam().bytes) << '"' << GetParam().text << '"';
}

// 3,3621E-4932 is only just under the smallest normal extended value, about 3.36210E-4932, and
// already gives zero: no denormal results are kept. At the other end the largest value must not be
// mistaken for an overflow.
INSTANTIATE_TEST_SUITE_P(
    Table, StrToFloatBytes,
    ::testing::Values(
        ExtendedBytes{"0,45", {0x66, 0x66, 0x66, 0x66, 0x66, 0x66, 0x66, 0xE6, 0xFD, 0x3F}},
        ExtendedBytes{"0,1", {0xCD, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xFB, 0x3F}},
        ExtendedBytes{"0,02", {0x0A, 0xD7, 0xA3, 0x70, 0x3D, 0x0A, 0xD7, 0xA3, 0xF9, 0x3F}},
        ExtendedBytes{"9,8", {0xCD, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0x9C, 0x02, 0x40}},
        ExtendedBytes{"6,30", {0x9A, 0x99, 0x99, 0x99, 0x99, 0x99, 0x99, 0xC9, 0x01, 0x40}},
        ExtendedBytes{"-0,43", {0xF6, 0x28, 0x5C, 0x8F, 0xC2, 0xF5, 0x28, 0xDC, 0xFD, 0xBF}},
        ExtendedBytes{"0,000000000000000000001234",
                      {0xFD, 0x45, 0xFF, 0x5C, 0x11, 0x10, 0x7A, 0xBA, 0xB9, 0x3F}},
        ExtendedBytes{"123456789012345678901234567890",
                      {0x77, 0xF0, 0xB9, 0x61, 0xFB, 0x87, 0x74, 0xC7, 0x5F, 0x40}},
        ExtendedBytes{"0," + std::string(330, '0') + "1E322",  // 1E-9 after 331 digits
                      {0x97, 0xA5, 0xB4, 0x36, 0x41, 0x5F, 0x70, 0x89, 0xE1, 0x3F}},
        // Beyond the double range: read through a double it would overflow.
        ExtendedBytes{"1E400", {0xE6, 0xF9, 0x9F, 0xCB, 0xC8, 0x3F, 0x76, 0xDA, 0x2F, 0x45}},
        ExtendedBytes{"1,18973149535723176502E4932",  // the largest extended value
                      {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0x7F}},
        // Below the normal extended numbers: zero of the value's sign.
        ExtendedBytes{"1E-4940", {0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x00}},
        ExtendedBytes{"3,3621E-4932", {0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x00}},
        ExtendedBytes{"-1E-4960", {0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x80}}));

class StrToFloatRejects : public ::testing::TestWithParam<std::string> {};

// The message must hold the text untrimmed, so five spaces come back as five spaces between the
// quotes.
TEST_P(StrToFloatRejects, WithTheTextQuotedAsTyped) {
  const std::string& text = GetParam();
  try {
    StrToFloat(text);
    ADD_FAILURE() << "accepted \"" << text << '"';
  } catch (const EConvertError& e) {
    EXPECT_EQ(std::string(e.what()), "'" + text + "' is not a valid floating point value");
  }
}

// At least one digit is required before the exponent and one in it, and only plain spaces may
// surround the number, not tabs or line ends. Hexadecimal, "inf" and "nan", which C's strtod
// reads, are refused. Too large is an error although too small is zero: 1,19E4932 is just past the
// largest extended value, about 1,1897E4932.
INSTANTIATE_TEST_SUITE_P(
    Table, StrToFloatRejects,
    ::testing::Values("", " ", "     ", "0.1", "0,1.", "1,2,3", "1,,2", ",", "+", "-", "+,", "++1",
                      "+-1", "- 1", "1 2", "1e", "1E+", "1e-", "e5", ",e5", "1e5,", "1e1,5", "1ee5",
                      "1e--5", "1e 5", "\t1", "1\t", "1\n", "0x10", "NaN", "nan", "Inf", "INF",
                      "-inf", "infinity", "1d", "1 кг", "r=0,1", "😀", "1😀", "٣",
                      "\xEF\xBC\x91",  // a full-width digit one
                      // Beyond the extended range.
                      "1E5000", "-1E5000", "1,19E4932", "1e99999999999999999999999",
                      "1" + std::string(5000, '0'), std::string(1000, '9') + "e4000"));

TEST(StrToFloat, AVeryLongTextIsConvertedOrRejectedWhole) {
  const std::string sevens = "0," + std::string(200000, '7');
  // Cutting the sevens off after 200000 digits changes 7/9 by less than 1e-200000, far below one
  // unit in the last place, so the nearest extended value is that of the division.
  EXPECT_EQ(StrToFloat(sevens), Extended(7) / 9);
  // The bad character stands after 200002 good ones, so a reader that stopped once it had enough
  // digits would miss it.
  EXPECT_THROW(StrToFloat(sevens + "x"), EConvertError);
  EXPECT_THROW(StrToFloat(std::string(200000, '7')), EConvertError);  // about 8e199999
}

// The separator is the comma whatever the process's locale says. On POSIX systems a locale with a
// decimal comma is compiled into a temporary directory when the system has the tools for it;
// Windows has its Russian locale built in.
class StrToFloatUnderLocale : public ::testing::Test {
 protected:
  // Runs once, before the suite's first test, so LOCPATH is in place before any of these tests
  // calls setlocale.
  static void SetUpTestSuite() {
#if !defined(_WIN32)
    // The process id keeps test programs that run at the same time out of each other's directory.
    dir_ =
        std::filesystem::temp_directory_path() / ("oberbeck-locale-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    const std::string command =
        "localedef -i ru_RU -f UTF-8 '" + (dir_ / "ru_RU.UTF-8").string() + "' >/dev/null 2>&1";
    // LOCPATH is set only when localedef succeeded. Otherwise the system's own locales are still
    // searched, and the test is skipped if none fits.
    if (std::system(command.c_str()) == 0) ::setenv("LOCPATH", dir_.c_str(), 1);
#endif
  }
  static void TearDownTestSuite() {
    // The process leaves the compiled locale before its directory is removed.
    std::setlocale(LC_ALL, "C");
#if !defined(_WIN32)
    ::unsetenv("LOCPATH");
    std::filesystem::remove_all(dir_);
#endif
  }
  // On success the locale stays set for the whole process, and TearDown puts it back. The two
  // names are the POSIX and the Windows spelling, and the first that setlocale accepts wins.
  static bool SetCommaLocale() {
    for (const char* name : {"ru_RU.UTF-8", "Russian_Russia.1251"}) {
      if (std::setlocale(LC_ALL, name) != nullptr) return true;
    }
    return false;
  }
  // Runs after a failed assertion or a skip too, so the comma locale cannot leak into later tests
  // of the same process.
  void TearDown() override {
    std::setlocale(LC_ALL, "C");
  }

  static std::filesystem::path dir_;
};
std::filesystem::path StrToFloatUnderLocale::dir_;

TEST_F(StrToFloatUnderLocale, CommaLocaleChangesNothing) {
  if (!SetCommaLocale()) {
    GTEST_SKIP() << "no locale with a decimal comma could be made on this system";
  }
  // Proves the locale really took effect; with a point still in force the checks below would show
  // nothing.
  ASSERT_STREQ(std::localeconv()->decimal_point, ",");
  EXPECT_EQ(StrToFloat("0,1"), Extended(1) / 10);
  // The expected value is made from whole numbers with a single rounding, -15 / 100, so it depends
  // on no text conversion and no locale.
  EXPECT_EQ(StrToFloat(" -1,5e-1 "), Extended(-15) / 100);
  EXPECT_THROW(StrToFloat("0.1"), EConvertError);
}

// The opposite case: under the C locale strtod would stop at the comma and read "0,1" as 0, and
// would accept "0.1". StrToFloat must do neither.
TEST_F(StrToFloatUnderLocale, PointLocaleChangesNothing) {
  ASSERT_NE(std::setlocale(LC_ALL, "C"), nullptr);
  ASSERT_STREQ(std::localeconv()->decimal_point, ".");
  EXPECT_EQ(StrToFloat("0,1"), Extended(1) / 10);
  EXPECT_THROW(StrToFloat("0.1"), EConvertError);
}

}  // namespace
}  // namespace oberbeck
