/*
 * Makes candidate names in the target's own directory: a fixed prefix, then six random characters,
 * so /a/r.csv may give /a/.r.csv.x7Kq2B.
 */
#include "files/temp_name.h"

namespace oberbeck {

TempNames::TempNames(const std::string& path, std::string_view separators)
    : random_(std::random_device()()) {
  const std::size_t slash = path.find_last_of(separators);
  const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  std::string name = path.substr(nameStart);
  constexpr std::size_t kMaxName = 200;
  if (name.size() > kMaxName) {
    // Moves back to the start of a UTF-8 character: if a two-byte one starts at 199, cut becomes
    // 199.
    std::size_t cut = kMaxName;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    name.resize(cut);
  }
  prefix_ = path.substr(0, nameStart) + "." + name + ".";
}

std::string TempNames::Next() {
  static constexpr char kLetters[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  // The range is inclusive and sizeof counts the closing zero, so the last index is 61.
  std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
  std::string candidate = prefix_;
  for (int k = 0; k < 6; ++k) candidate += kLetters[pick(random_)];
  return candidate;
}

}  // namespace oberbeck
