/*
 * Answers start-up questions about arguments and terminal; POSIX streams translate no bytes, so
 * binary mode needs no work.
 */
#include <unistd.h>

#include "platform/console.h"

namespace quillon {

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
  // An argc of 0 has no program name to skip; starting at 1 would invert the range.
  return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

bool StandardErrorIsTerminal() { return isatty(STDERR_FILENO) == 1; }

void UseBinaryStandardStreams() {}

}  // namespace quillon
