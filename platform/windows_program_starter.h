// Starting programs on Windows: CreateProcessW with a command line built
// from the argument vector by the quoting rules the C runtime of the started
// program parses it with, so each argument arrives as one, unchanged. No
// shell is involved: batch files, which only cmd.exe runs and which parses
// its command line by rules of its own, are refused.
#pragma once

#include <string>
#include <vector>

#include "platform/program_starter.h"

namespace quillon {

// The command line of argv: argv[0] in quotes (a program name has no escapes),
// each other argument quoted where it needs to be, "\" before a quote
// doubled. False when argv[0] is empty or holds a quote, which no command
// line can carry.
bool QuoteCommandLine(const std::vector<std::string>& argv, std::wstring* command_line);

class WindowsProgramStarter : public ProgramStarter {
 public:
  bool Start(const std::vector<std::string>& argv, std::string* error) override;
  bool Run(const std::vector<std::string>& argv, const RunOptions& options, int* exit_status,
           std::string* error) override;
  // A name without a directory is looked for in the directories of PATH,
  // also with each extension of PATHEXT (".COM;.EXE" when unset).
  std::string FindOnPath(const std::string& program) override;
};

}  // namespace quillon
