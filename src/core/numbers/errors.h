#pragma once
// The exceptions that end an event handler and reach the application's default error box.
// Their messages are the texts the user reads (before the error box adds its full stop).

#include <stdexcept>
#include <string>

namespace oberbeck {

// Base of every error the default exception handler reports.
class Exception : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A text that is not a decimal number: "'<text>' is not a valid floating point value".
class EConvertError : public Exception {
 public:
  explicit EConvertError(const std::string& text);
};

// A value too large for the double it is stored in: "Floating point overflow".
class EOverflow : public Exception {
 public:
  EOverflow();
};

// An operation without a defined result (for example 0/0): "Invalid floating point operation".
class EInvalidOp : public Exception {
 public:
  EInvalidOp();
};

// A division of a non-zero value by zero: "Floating point division by zero".
class EZeroDivide : public Exception {
 public:
  EZeroDivide();
};

// A failed file operation; the message is derived from the system's error code (see report/).
class EInOutError : public Exception {
 public:
  EInOutError(int errorCode, const std::string& message)
      : Exception(message), errorCode_(errorCode) {}
  int errorCode() const { return errorCode_; }

 private:
  int errorCode_;
};

// The text the default error box shows for a message: a full stop is added when the message's last
// character sorts after the full stop.
std::string withFullStop(const std::string& message);

}  // namespace oberbeck
