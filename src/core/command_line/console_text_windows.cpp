#include <io.h>
#include <windows.h>

#include <algorithm>
#include <string>

#include "command_line/console_text.h"

namespace oberbeck {

namespace {

// The console behind `stream`, or nothing when it leads to a file, a pipe or nowhere.
HANDLE ConsoleOf(std::FILE* stream) {
  const int descriptor = _fileno(stream);
  if (descriptor < 0) return nullptr;
  const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(descriptor));
  DWORD mode = 0;
  if (handle == INVALID_HANDLE_VALUE || !GetConsoleMode(handle, &mode)) return nullptr;
  return handle;
}

// `utf8` as UTF-16; a malformed sequence becomes U+FFFD.
std::wstring Utf16(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int size = static_cast<int>(utf8.size());
  const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
  if (length <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), length);
  return wide;
}

}  // namespace

bool IsConsole(std::FILE* stream) {
  return ConsoleOf(stream) != nullptr;
}

bool WriteText(std::FILE* stream, std::string_view text) {
  const HANDLE console = ConsoleOf(stream);
  if (console == nullptr) {
    return std::fwrite(text.data(), 1, text.size(), stream) == text.size() &&
           std::fflush(stream) == 0;
  }
  // What the C run-time holds for the console goes first, in its order.
  if (std::fflush(stream) != 0) return false;
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark)
    text.remove_prefix(kByteOrderMark.size());
  const std::wstring wide = Utf16(text);
  // A console takes a long text in parts.
  constexpr DWORD kPart = 8192;
  for (std::size_t done = 0; done < wide.size();) {
    const DWORD part = static_cast<DWORD>(std::min<std::size_t>(kPart, wide.size() - done));
    DWORD written = 0;
    if (!WriteConsoleW(console, wide.data() + done, part, &written, nullptr) || written == 0)
      return false;
    done += written;
  }
  return true;
}

}  // namespace oberbeck
