/*
 * Passes text through as unchanged bytes; the flush makes buffered write errors count as failure.
 */
#include "command_line/console_text.h"

namespace oberbeck {

bool IsConsole(std::FILE*) {
  return false;
}

bool WriteText(std::FILE* stream, std::string_view text) {
  return std::fwrite(text.data(), 1, text.size(), stream) == text.size() &&
         std::fflush(stream) == 0;
}

}  // namespace oberbeck
