#pragma once
// What main() needs before a window can open: the command line read the Qt way (Qt's own options
// taken out by the application object, the rest read by the core's parser as UTF-8), and the
// platform's start watched, so that a failure to reach a desktop ends with one line of ours instead
// of Qt's abort.

#include <QStringList>
#include <memory>
#include <string>
#include <vector>

#include "command_line/command_line.h"

class TApplication;

// The arguments as UTF-8, the program's name first (Windows gives them in UTF-16; argv there is in
// the ANSI code page and would mangle a Cyrillic path).
std::vector<std::string> Utf8Arguments(const QStringList& arguments);

// The command line as the core reads it, without any application object taking Qt's options out
// first (a QCoreApplication for the system's own arguments).
oberbeck::CommandLine ReadCommandLine(int argc, char** argv);

struct Started {
  std::unique_ptr<TApplication> application;
  oberbeck::CommandLine commandLine;  // as read once Qt has taken its options out
};

// Creates the application object on `argc`, `argv` (Qt takes its options out of them) and reads
// the command line again when `firstReading` was a usage error: what is left may be the program's
// own. When the platform cannot start, the process ends here: with the usage and exit code 2 if
// what is left is still a usage error; else with exit code 1 and one line: «oberbeck: нужен
// графический сеанс…» when no display server could be reached, or Qt's own reason for any other
// failure (a missing platform plugin, say). Qt's messages from the start are passed on only when a
// window is to open.
Started StartApplication(int& argc, char** argv, const oberbeck::CommandLine& firstReading);

// The line for a start without a desktop session, ended by '\n'.
std::string NoDisplayLine();
