#pragma once
// A strict UTF-8 reader and writer for the texts the report takes from the window.

#include <string>
#include <string_view>

namespace oberbeck {

// U+FFFD REPLACEMENT CHARACTER, which stands for every byte that is not well-formed UTF-8.
constexpr char32_t kReplacementCharacter = 0xFFFD;

// The code point that starts at `text[pos]`; advances `pos` past it. A byte that does not begin a
// well-formed sequence (a stray continuation byte, an overlong form, a surrogate, a value above
// U+10FFFF, a truncated sequence) yields kReplacementCharacter and advances `pos` by one byte only.
char32_t DecodeUtf8(std::string_view text, std::size_t& pos);

// The UTF-8 bytes of a code point (a code point that cannot be encoded gives U+FFFD's bytes).
std::string EncodeUtf8(char32_t cp);

}  // namespace oberbeck
