#include "numbers/extended.h"

#include <cstdio>

namespace oberbeck {

namespace {

constexpr std::uint16_t kPrecisionBits = 0x0300;
constexpr std::uint16_t kPrecision64 = 0x0300;
constexpr std::uint16_t kRoundingBits = 0x0C00;
constexpr std::uint16_t kRoundNearest = 0x0000;

}  // namespace

std::uint16_t X87ControlWord() {
  std::uint16_t word = 0;
  __asm__ volatile("fnstcw %0" : "=m"(word));
  return word;
}

std::optional<std::string> ExtendedArithmeticFault() {
  const std::uint16_t word = X87ControlWord();
  if ((word & kPrecisionBits) == kPrecision64 && (word & kRoundingBits) == kRoundNearest) {
    return std::nullopt;
  }
  char hex[8];
  std::snprintf(hex, sizeof hex, "%04X", static_cast<unsigned>(word));
  return std::string(
             "Процессор не настроен на вычисления с расширенной "
             "точностью (64-разрядная мантисса, округление к ближайшему; управляющее "
             "слово x87 0x") +
         hex + "), и расчёты установки дали бы другие числа.";
}

}  // namespace oberbeck
