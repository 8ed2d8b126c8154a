// The bundle of OS services a session runs on. The programs build it from the
// POSIX implementations; tests build it from fakes.
#pragma once

#include <string>
#include <vector>

#include "platform/ui.h"

namespace quillon {

class FileSystem;
class ProgramStarter;

// Where the Windows directories of a project map to on this machine, and the
// other facts of the process environment the program consults.
struct Environment {
  std::string windows_dir;   // $QUILLON_WINDIR, else a per-user default
  std::string system_dir;    // $QUILLON_SYSDIR, else a per-user default
  std::string program_dir;   // directory of the running program
  // The files the program ships (freqkeyw.txt, help/, icons/); empty means
  // beside the program, as in the build folder. Read it through DataDir.
  std::string data_dir;
  std::string program_file;  // full path of the running program
  std::string current_dir;
  std::string settings_file;  // QUILLON.INI: $QUILLON_INI, else per-user config dir
  std::vector<std::string> path;  // PATH entries in order
};

inline const std::string& DataDir(const Environment& env) {
  return env.data_dir.empty() ? env.program_dir : env.data_dir;
}

// Switches of the command line that turn platform services off; set once at
// start-up.
struct SwitchFlags {
  bool NoUser32 = false;   // no ANSI-to-OEM conversion, no list tab stops
  bool NoShell32 = false;  // no opening with the associated program
  bool NoTmp32 = false;    // recognised and recorded only
};

struct Platform {
  FileSystem* fs = nullptr;
  Ui* ui = &SilentUi();  // never null: a face replaces it with its own
  ProgramStarter* starter = nullptr;
  Environment env;
  SwitchFlags switches;
};

}  // namespace quillon
