#include "numbers/errors.h"

namespace oberbeck {

EConvertError::EConvertError(const std::string& text)
    : Exception("'" + text + "' is not a valid floating point value") {}

EOverflow::EOverflow() : Exception("Floating point overflow") {}

EInvalidOp::EInvalidOp() : Exception("Invalid floating point operation") {}

EZeroDivide::EZeroDivide() : Exception("Floating point division by zero") {}

std::string withFullStop(const std::string& message) {
  // Bytes compare unsigned: every byte of a multi-byte UTF-8 character sorts after '.', as the
  // letters of a single-byte code page do.
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') {
    return message + ".";
  }
  return message;
}

}  // namespace oberbeck
