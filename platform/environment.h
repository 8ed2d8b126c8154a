// Where the directories the program and its projects talk about live on this
// machine. All of it is decided here, once:
//
//   program_dir, program_file  the running program (/proc/self/exe, else argv[0])
//   data_dir       share/quillon beside the program's bin/ when installed,
//                  else the program's own directory (the build folder)
//   windows_dir    $QUILLON_WINDIR, else $XDG_DATA_HOME/quillon/windows
//                  (~/.local/share/quillon/windows)
//   system_dir     $QUILLON_SYSDIR, else windows_dir + "/system"
//   settings_file  $QUILLON_INI, else $XDG_CONFIG_HOME/quillon/QUILLON.INI
//                  (~/.config/quillon/QUILLON.INI)
//   path           $PATH split at ":" (an empty entry is the current directory)
//   current_dir    the working directory at start
//
// Temporary files go to $TMPDIR, else /tmp, under unique names.
#pragma once

#include <functional>
#include <string>

#include "platform/platform.h"

namespace quillon {

// The environment of this process.
Environment ProcessEnvironment(const char* argv0);

// The same rules over given facts, so they can be tested.
using GetEnv = std::function<const char*(const char* name)>;
Environment BuildEnvironment(const GetEnv& getenv, const std::string& program_file,
                             const std::string& current_dir);

// The directory of the files the program ships for a program in program_dir:
// <prefix>/share/quillon of an installed <prefix>/bin/ program when it holds
// the keyword file, else program_dir itself.
using FileExists = std::function<bool(const std::string& path)>;
std::string ShippedFilesDir(const std::string& program_dir, const FileExists& exists);

// Creates a new empty file prefix + unique part + suffix in the temporary
// directory and returns its full path; empty with *error set on failure.
// Kept for the archiver, whose list file is a new unique file unless named.
std::string MakeTempFile(const std::string& prefix, const std::string& suffix,
                         std::string* error = nullptr);

// The temporary directory: $TMPDIR when set, else /tmp.
std::string TempDirectory();

}  // namespace quillon
