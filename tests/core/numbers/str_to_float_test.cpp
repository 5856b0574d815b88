// Conversion of typed text with a decimal comma.
#include <gtest/gtest.h>
#include <unistd.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "numbers/decimal_text.h"
#include "numbers/errors.h"

namespace oberbeck {
namespace {

struct Accepted {
  std::string text;
  long double value;
};

class StrToFloatAccepts : public ::testing::TestWithParam<Accepted> {};

TEST_P(StrToFloatAccepts, GivesTheNearestExtended) {
  const Accepted& c = GetParam();
  const long double v = StrToFloat(c.text);
  EXPECT_EQ(v, c.value) << '"' << c.text << '"';
  EXPECT_EQ(std::signbit(v), std::signbit(c.value)) << '"' << c.text << '"';
}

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

class StrToFloatRejects : public ::testing::TestWithParam<std::string> {};

TEST_P(StrToFloatRejects, WithTheTextQuotedAsTyped) {
  const std::string& text = GetParam();
  try {
    StrToFloat(text);
    ADD_FAILURE() << "accepted \"" << text << '"';
  } catch (const EConvertError& e) {
    EXPECT_EQ(std::string(e.what()), "'" + text + "' is not a valid floating point value");
  }
}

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
  EXPECT_EQ(StrToFloat(sevens), 7.0L / 9.0L);
  EXPECT_THROW(StrToFloat(sevens + "x"), EConvertError);
  EXPECT_THROW(StrToFloat(std::string(200000, '7')), EConvertError);  // about 8e199999
}

// The separator is the comma whatever the process's locale says. A locale with a decimal comma is
// compiled into a temporary directory when the system has the tools for it.
class StrToFloatUnderLocale : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ =
        std::filesystem::temp_directory_path() / ("oberbeck-locale-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    const std::string command =
        "localedef -i ru_RU -f UTF-8 '" + (dir_ / "ru_RU.UTF-8").string() + "' >/dev/null 2>&1";
    if (std::system(command.c_str()) == 0) ::setenv("LOCPATH", dir_.c_str(), 1);
  }
  static void TearDownTestSuite() {
    std::setlocale(LC_ALL, "C");
    ::unsetenv("LOCPATH");
    std::filesystem::remove_all(dir_);
  }
  void TearDown() override { std::setlocale(LC_ALL, "C"); }

  static std::filesystem::path dir_;
};
std::filesystem::path StrToFloatUnderLocale::dir_;

TEST_F(StrToFloatUnderLocale, CommaLocaleChangesNothing) {
  if (std::setlocale(LC_ALL, "ru_RU.UTF-8") == nullptr) {
    GTEST_SKIP() << "no locale with a decimal comma could be made on this system";
  }
  ASSERT_STREQ(std::localeconv()->decimal_point, ",");
  EXPECT_EQ(StrToFloat("0,1"), 0.1L);
  EXPECT_EQ(StrToFloat(" -1,5e-1 "), -0.15L);
  EXPECT_THROW(StrToFloat("0.1"), EConvertError);
}

TEST_F(StrToFloatUnderLocale, PointLocaleChangesNothing) {
  ASSERT_NE(std::setlocale(LC_ALL, "C.UTF-8"), nullptr);
  ASSERT_STREQ(std::localeconv()->decimal_point, ".");
  EXPECT_EQ(StrToFloat("0,1"), 0.1L);
  EXPECT_THROW(StrToFloat("0.1"), EConvertError);
}

}  // namespace
}  // namespace oberbeck
