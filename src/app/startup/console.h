#pragma once
// The console of the command line the program was started from.

// On Windows the program is a windowed one, which has no console of its own: when it was started
// from a console (cmd, PowerShell) and its standard output and error are not redirected, they are
// joined to that console, so that the usage, the version and the command line's messages reach it.
// Elsewhere the standard streams already are the terminal's, and nothing is done.
void UseParentConsole();
