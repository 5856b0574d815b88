#pragma once
// The text the command line prints (the usage, the version, the «oberbeck: …» lines, a CSV on
// standard output), written so that a person reads it in a console and a program gets its bytes.
//
// A Windows console shows characters, not bytes: UTF-8 written to it as bytes is read in the
// console's code page, and a Russian console (866) shows «Использование» as «╨Ш╤Б╨┐╨╛╨╗…». There
// the text goes to WriteConsoleW as UTF-16, whatever the code page. A file or a pipe (a
// redirection, `--csv -` into a program) gets the UTF-8 bytes as they are, as does everything on
// POSIX, whose terminals take UTF-8.

#include <cstdio>
#include <string_view>

namespace oberbeck {

// Whether `stream` is a Windows console, which WriteText gives characters; false on POSIX.
bool IsConsole(std::FILE* stream);

// Writes `text` (UTF-8) to `stream` and flushes it: true when all of it went out (when not, errno
// says why where the C library set it). To a console, a leading byte-order mark (the CSV's) is
// left out, since it is no character, and malformed UTF-8 shows as U+FFFD.
bool WriteText(std::FILE* stream, std::string_view text);

}  // namespace oberbeck
