// The program's command line on this system: switches, the requested project
// file, the 3-D control library state, and the two services the /NOUSER32
// switch turns off.
//
// The arguments arrive as a vector, one word each, and absolute paths begin
// with "/", so a word is a switch only when, upper-cased, it is one of the
// known switch names (also written with "-" or "--" instead of "/":
// --nouser32). Other words starting with "-" are ignored; every remaining
// word names the project file, relative to the directory the program was
// started from. A later file word replaces an earlier one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace quillon {

class FileSystem;
class Ui;

struct CommandLine {
  SwitchFlags switches;
  bool DebugWindowItemVisible = false;  // /DEBUGWIN or /USEDEBUGWIN
  bool UseDebugWindow = false;          // /USEDEBUGWIN: the debug window destination
  bool NoCtl3d = false;                 // /NOCTL3D
  bool Ctl3d = false;                   // /CTL3D
  // Absolute, in the letter case the user typed; empty when none was named.
  std::string ProjectFile;
};

CommandLine ParseCommandLine(const std::vector<std::string>& arguments,
                             const std::string& current_dir);

// The 3-D control library. There is none on this system; the state still
// follows the switches so that they stay observable.
struct Ctl3dState {
  uint16_t InstanceHandle = 0;
  bool Registered = false;
  std::string LibraryName;  // "CTL3DV2.DLL" or "CTL3D.DLL"
};

// Looks for CTL3DV2.DLL, then CTL3D.DLL, in the current, the system and the
// Windows directory, unless /NOCTL3D was given. The running program is its
// own loaded module, so the handle is never zero.
void Ctl3dStart(Ctl3dState& state, const CommandLine& command_line, FileSystem& fs,
                const std::string& current_dir, const Environment& env);
void Ctl3dStop(Ctl3dState& state);

inline constexpr char kNoUser32Message[] = "/NOUSER32 option specified; quitting function AnsiToOEM";

// Code page 1252 text to code page 437, up to its first NUL; with /NOUSER32
// a message and the empty text. Kept for the archiver's list file, which DOS
// packers read.
std::string AnsiToOEM(const std::string& text, const SwitchFlags& switches, Ui& ui);

// What a list or text box does with tab stops (in dialog units); the views
// implement it.
class TabStopControl {
 public:
  virtual ~TabStopControl() = default;
  virtual void ApplyTabStops(const std::vector<int>& stops) = 0;
};

// Does nothing with /NOUSER32.
void SetTabStops(TabStopControl& control, const std::vector<int>& stops,
                 const SwitchFlags& switches);

}  // namespace quillon
