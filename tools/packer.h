// The external packers the archiver runs over its list file: their default
// commands and the argument vector a command text becomes.
#pragma once

#include <string>
#include <vector>

namespace quillon {

class ProgramStarter;

// DOIT(0) and DOIT(1) of the archive dialog.
enum class Packer { kArj = 0, kZip = 1 };

struct PackerCommands {
  std::string arj;
  std::string zip;
};

// The commands where the platform is Windows. The ZIP text ends in a blank,
// which its command line doubled; split into words, the blanks go.
inline constexpr char kWindowsArjCommand[] = "ARJ a -jm -q";
inline constexpr char kWindowsZipCommand[] = "PKZIP -ex -P ";

// The commands here. Debian's arj reads a "!listfile" itself; its -q would
// ask before each file, so -y answers its questions instead. For ZIP, 7-Zip
// reads an "@listfile": as "7z" where that exists, else as "7zz" (the name
// Debian's 7zip package gives it); "7z" when neither is on the PATH, so that
// starting it says what is missing.
PackerCommands DefaultPackerCommands(ProgramStarter& starter);

// "arj" or "zip", as archive names end.
std::string PackerExtension(Packer packer);

// The argument vector of "COMMAND archive !listfile" (ARJ) or "COMMAND
// archive @listfile" (ZIP): the command split into words at blanks and tabs
// (a word in double quotes may hold blanks), then the archive and the list
// file as one word each, whatever they contain. No shell reads it.
std::vector<std::string> PackerArguments(Packer packer, const std::string& command,
                                         const std::string& archive,
                                         const std::string& list_file);

// The words of a command text as above.
std::vector<std::string> CommandWords(const std::string& command);

}  // namespace quillon
