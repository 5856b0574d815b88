// Texts of the window as HTML text in Windows-1251: escaping, numeric references, the conversion.
#include "report/html_text.h"

#include <gtest/gtest.h>

#include "report/codepage.h"
#include "report/utf8.h"

namespace oberbeck {
namespace {

// Checks the three layers by which a text of the window becomes bytes of the report. HtmlText
// turns UTF-8 into HTML text, keeping the characters Windows-1251 has and writing others as
// decimal references. ToWindows1251 then converts, and gives no value for anything it cannot hold.
// The last test covers the UTF-8 decoder and encoder on their own.
struct EscapeCase {
  const char* name;
  std::string in;
  std::string out;
};

class HtmlTextCases : public testing::TestWithParam<EscapeCase> {};

TEST_P(HtmlTextCases, Escapes) {
  EXPECT_EQ(HtmlText(GetParam().in), GetParam().out);
}

// The name field becomes part of the gtest test name, so it must be unique and made of letters,
// digits or underscores. The Nul row passes the length 3, since a string built from the bare
// literal would end at the NUL. Ill-formed input gives one &#65533; per byte: C0 AF gives two, F4
// 90 80 80 four.
INSTANTIATE_TEST_SUITE_P(
    Texts, HtmlTextCases,
    testing::Values(
        EscapeCase{"Empty", "", ""}, EscapeCase{"Time", "6,30", "6,30"},
        EscapeCase{"BlanksKept", "  0,1 ", "  0,1 "},
        EscapeCase{"Specials", "a<b>&\"c\"", "a&lt;b&gt;&amp;&quot;c&quot;"},
        EscapeCase{"ApostropheKept", "it's", "it's"},
        EscapeCase{"EntityTextEscaped", "&nbsp;", "&amp;nbsp;"},
        EscapeCase{"CyrillicKept", "Ёлка №5 ё", "Ёлка №5 ё"},
        EscapeCase{"EuroKept", "€", "€"},  // 0x88 in Windows-1251
        EscapeCase{"LatinAccents", "éÜ", "&#233;&#220;"}, EscapeCase{"Cjk", "中", "&#20013;"},
        EscapeCase{"Emoji", "😀", "&#128512;"},
        EscapeCase{"TagCharacter", "a\U000E0041", "a&#917569;"},
        EscapeCase{"UndefinedSlot", "\xc2\x98", "&#152;"},  // U+0098: byte 98 is unassigned
        EscapeCase{"TabKept", "a\tb", "a\tb"},
        EscapeCase{"LineBreaks", "a\r\nb\n", "a&#13;&#10;b&#10;"},
        EscapeCase{"Delete", "\x7f", "&#127;"},
        EscapeCase{"Nul", std::string("a\0b", 3), "a&#65533;b"},
        EscapeCase{"InvalidByte", "a\xff", "a&#65533;"},
        EscapeCase{"StrayContinuation", "\x80x", "&#65533;x"},
        EscapeCase{"Overlong", "\xc0\xaf", "&#65533;&#65533;"},
        EscapeCase{"Surrogate", "\xed\xa0\x80", "&#65533;&#65533;&#65533;"},
        EscapeCase{"AboveUnicode", "\xf4\x90\x80\x80", "&#65533;&#65533;&#65533;&#65533;"},
        EscapeCase{"Truncated", "\xe2\x82", "&#65533;&#65533;"},
        EscapeCase{"LargestCodePoint", "\xf4\x8f\xbf\xbf", "&#1114111;"}),
    [](const auto& info) { return std::string(info.param.name); });

struct CodePageCase {
  const char* name;
  std::string utf8;
  std::string windows1251;
};

class ToWindows1251Cases : public testing::TestWithParam<CodePageCase> {};

TEST_P(ToWindows1251Cases, Converts) {
  const std::optional<std::string> out = ToWindows1251(GetParam().utf8);
  // Stops here when there is no value, because dereferencing an empty optional on the next line is
  // undefined.
  ASSERT_TRUE(out.has_value());
  EXPECT_EQ(*out, GetParam().windows1251);
}

INSTANTIATE_TEST_SUITE_P(
    Characters, ToWindows1251Cases,
    testing::Values(CodePageCase{"Ascii", "<td>0,2", "<td>0,2"},
                    CodePageCase{"NumeroSign", "№", "\xB9"}, CodePageCase{"CapitalI", "И", "\xC8"},
                    CodePageCase{"Euro", "€", "\x88"}, CodePageCase{"SmallYo", "ё", "\xB8"},
                    CodePageCase{"CapitalA", "А", "\xC0"}, CodePageCase{"SmallYa", "я", "\xFF"},
                    CodePageCase{"Kg", " кг", " \xEA\xE3"}, CodePageCase{"Empty", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ToWindows1251, RefusesWhatItCannotHold) {
  EXPECT_FALSE(ToWindows1251("😀").has_value());
  // One character without a byte refuses the whole text, though the letters around it would
  // convert.
  EXPECT_FALSE(ToWindows1251("a中b").has_value());
  EXPECT_FALSE(ToWindows1251("\xff").has_value());
  EXPECT_FALSE(ToWindows1251("\xd0").has_value());  // truncated sequence
  // A tag character, invisible: a converter that dropped it would lose it from the report.
  EXPECT_FALSE(ToWindows1251("a\U000E0041").has_value());
}

TEST(Windows1251Holds, AgreesWithTheConverter) {
  EXPECT_TRUE(Windows1251Holds(U'Ж'));
  EXPECT_TRUE(Windows1251Holds(U'€'));
  EXPECT_TRUE(Windows1251Holds(U'№'));
  EXPECT_FALSE(Windows1251Holds(U'é'));
  EXPECT_FALSE(Windows1251Holds(0x98));
  EXPECT_FALSE(Windows1251Holds(0x1F600));
  // 255 of the 256 bytes are assigned (98 is not): count the code points below U+2200 it holds.
  int held = 0;
  // The spot checks above would miss a single extra or lost character; the total shows it. U+0000
  // counts as held.
  for (char32_t cp = 0; cp < 0x2200; ++cp) held += Windows1251Holds(cp) ? 1 : 0;
  EXPECT_EQ(held, 255);
}

TEST(Utf8, DecodeAndEncodeRoundTrip) {
  // The code points sit at the edges of the UTF-8 lengths: 0x7F is the last of one byte, 0x80 and
  // 0x7FF bound two, 0x800 starts three and 0x10000 four.
  for (const char32_t cp : {0x0u, 0x7Fu, 0x80u, 0x7FFu, 0x800u, 0xFFFDu, 0x10000u, 0x10FFFFu}) {
    const std::string bytes = EncodeUtf8(cp);
    std::size_t pos = 0;
    EXPECT_EQ(DecodeUtf8(bytes, pos), cp);
    // The decoder must leave pos just past the sequence, or a loop over a longer text would lose
    // its place.
    EXPECT_EQ(pos, bytes.size());
  }
  // A surrogate has no UTF-8 form, so the encoder writes the replacement character instead.
  EXPECT_EQ(EncodeUtf8(0xD800), EncodeUtf8(kReplacementCharacter));
}

}  // namespace
}  // namespace oberbeck
