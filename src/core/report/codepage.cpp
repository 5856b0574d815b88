#include "report/codepage.h"

#include <iconv.h>

#include <cerrno>
#include <string>

#include "report/utf8.h"

namespace oberbeck {

namespace {

// An iconv conversion descriptor that closes itself.
class Converter {
 public:
  Converter() : cd_(iconv_open("WINDOWS-1251", "UTF-8")) {}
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
  thread_local Converter converter;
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

bool Windows1251Holds(char32_t cp) {
  return ToWindows1251(EncodeUtf8(cp)).has_value();
}

}  // namespace oberbeck
