#pragma once
// Exceptions stop at the handler. Qt cannot carry an exception through its own frames (Debian's
// QtGui and QtWidgets are built without unwind tables: no destructor in them would run, and a menu
// whose command threw would keep its recursion guard set), so every handler the shell connects
// runs through RunGuarded. An exception ends the handler where it arose and the program's error box
// shows its message (TApplication::ShowException); the program then goes on, and what the handler
// had changed stays changed.

#include <concepts>
#include <utility>

// When the error box of a caught exception is shown.
enum class ErrorShown {
  AtOnce,
  // From the event loop, once the current event is over: a paint event must not wait in the box's
  // modal loop.
  Later,
};

// Shows the exception being handled in the program's error box. Call only inside a catch block.
void ShowCaughtException(ErrorShown when = ErrorShown::AtOnce) noexcept;

// Runs `handler`; false when it threw (its error box has been shown, or is due).
template <typename Handler>
bool RunGuarded(Handler&& handler, ErrorShown when = ErrorShown::AtOnce) noexcept {
  try {
    std::forward<Handler>(handler)();
    return true;
  } catch (...) {
    ShowCaughtException(when);
    return false;
  }
}

// A handler wrapped for a connection. It is given the signal's arguments it takes (Qt passes the
// most of them, in order, that the handler accepts):
//   connect(button, &QPushButton::clicked, this, Guarded([this] { BitBtn1Click(); }));
//   connect(flag, &QRadioButton::toggled, this, Guarded([this](bool on) { Switch(on); }));
template <typename Handler>
class GuardedHandler {
 public:
  explicit GuardedHandler(Handler handler) : handler_(std::move(handler)) {}

  template <typename... Args>
  requires std::invocable<Handler&, Args&&...>
  void operator()(Args&&... args) {
    RunGuarded([&] { handler_(std::forward<Args>(args)...); });
  }

 private:
  Handler handler_;
};

template <typename Handler>
GuardedHandler<Handler> Guarded(Handler handler) {
  return GuardedHandler<Handler>(std::move(handler));
}
