#include "report/codepage.h"

#include <iconv.h>

#include <cerrno>
#include <string>

#include "numbers/errors.h"
#include "report/utf8.h"

namespace oberbeck {

namespace {

// An iconv conversion descriptor that closes itself.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (ok()) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  iconv_t get() const { return cd_; }

 private:
  iconv_t cd_;
};

// One descriptor per thread, opened once: the report converts every line and checks every
// non-ASCII character of the typed texts.
Converter& ThreadConverter() {
  thread_local Converter converter("WINDOWS-1251", "UTF-8");
  return converter;
}

// The other direction, for reading a saved report back.
Converter& ThreadReverseConverter() {
  thread_local Converter converter("UTF-8", "WINDOWS-1251");
  return converter;
}

}  // namespace

std::optional<std::string> ToWindows1251(std::string_view utf8) {
  Converter& converter = ThreadConverter();
  if (!converter.ok()) return std::nullopt;
  iconv(converter.get(), nullptr, nullptr, nullptr, nullptr);  // back to the initial state
  // A single-byte code page never needs more bytes than the UTF-8 text has.
  std::string out(utf8.size(), '\0');
  char* in = const_cast<char*>(utf8.data());
  std::size_t inLeft = utf8.size();
  char* outPtr = out.data();
  std::size_t outLeft = out.size();
  while (inLeft > 0) {
    if (iconv(converter.get(), &in, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1)) {
      return std::nullopt;  // EILSEQ: not convertible; EINVAL: a truncated sequence
    }
  }
  out.resize(out.size() - outLeft);
  return out;
}

std::optional<std::string> FromWindows1251(std::string_view bytes, std::size_t* badByte) {
  Converter& converter = ThreadReverseConverter();
  if (!converter.ok()) throw Exception("Windows-1251 text conversion is not available");
  iconv(converter.get(), nullptr, nullptr, nullptr, nullptr);
  // A character of Windows-1251 takes at most three bytes in UTF-8.
  std::string out(bytes.size() * 3, '\0');
  char* in = const_cast<char*>(bytes.data());
  std::size_t inLeft = bytes.size();
  char* outPtr = out.data();
  std::size_t outLeft = out.size();
  while (inLeft > 0) {
    if (iconv(converter.get(), &in, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1)) {
      // EILSEQ: the byte at `in` has no character (EINVAL cannot arise in a single-byte code).
      if (badByte) *badByte = static_cast<std::size_t>(in - bytes.data());
      return std::nullopt;
    }
  }
  out.resize(out.size() - outLeft);
  return out;
}

bool Windows1251Holds(char32_t cp) {
  return ToWindows1251(EncodeUtf8(cp)).has_value();
}

}  // namespace oberbeck
