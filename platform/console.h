// What a command line program needs of its process beyond the environment.
#pragma once

#include <string>
#include <vector>

namespace quillon {

// The arguments after the program's name, in UTF-8. On Windows they are read
// as the wide-character command line, so names outside the ANSI code page
// arrive whole.
std::vector<std::string> CommandLineArguments(int argc, char** argv);

// Whether standard error is a terminal (a console window).
bool StandardErrorIsTerminal();

// Standard output and error write bytes as they are: no "\n" becomes "\r\n"
// on the way, so a report written to standard output is the report file.
void UseBinaryStandardStreams();

}  // namespace quillon
