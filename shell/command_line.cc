// Command-line parsing and the switch-dependent services.
#include "shell/command_line.h"

#include "platform/codepage.h"
#include "platform/file_system.h"
#include "platform/oem.h"
#include "platform/ui.h"

namespace quillon {

namespace {

// A path made absolute against dir, "." and ".." taken lexically, either
// separator accepted; letter case and everything else as typed.
std::string Absolute(const std::string& word, const std::string& dir) {
  // The word must not be empty; ParseCommandLine skips blank ones before it gets here.
  bool rooted = word[0] == '/' || word[0] == '\\';
  std::string path = rooted ? word : (dir.empty() ? "/" : dir) + "/" + word;
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  // "../x/p.mak" against "/work/here" collects work and here, drops here at the "..", then adds x
  // and p.mak: "/work/x/p.mak". The disk is not consulted, so links are not followed.
  std::vector<std::string> parts;
  size_t i = 0;
  while (i <= path.size()) {
    size_t j = path.find('/', i);
    if (j == std::string::npos) j = path.size();
    std::string part = path.substr(i, j - i);
    if (part == "..") {
      // A ".." at the root has nothing to remove and is ignored.
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    i = j + 1;
  }
  std::string out;
  for (const auto& p : parts) out += "/" + p;
  return out.empty() ? "/" : out;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments,
                             const std::string& current_dir) {
  CommandLine result;
  for (const std::string& argument : arguments) {
    std::string word(Trim(argument));
    if (word.empty()) continue;
    // Only this copy is upper-cased and rewritten for the comparisons. The word itself keeps its
    // case and hyphens for the project path.
    std::string name = ToUpper1252(word);
    // The double hyphen has to be tested first: the single-hyphen branch would turn "--nouser32"
    // into "/-NOUSER32", which matches no switch.
    if (name.rfind("--", 0) == 0) {
      name = "/" + name.substr(2);
    } else if (name[0] == '-') {
      name = "/" + name.substr(1);
    }
    if (name == "/DEBUGWIN") {
      result.DebugWindowItemVisible = true;
    } else if (name == "/USEDEBUGWIN") {
      result.DebugWindowItemVisible = true;
      result.UseDebugWindow = true;
    } else if (name == "/NOTMP32") {
      result.switches.NoTmp32 = true;
    } else if (name == "/NOUSER32") {
      result.switches.NoUser32 = true;
    } else if (name == "/NOSHELL32") {
      result.switches.NoShell32 = true;
    } else if (name == "/NOCTL3D") {
      result.NoCtl3d = true;
    } else if (name == "/CTL3D") {
      result.Ctl3d = true;
    } else if (word[0] == '-') {
      // an unknown option: ignored without a message
    } else {
      // A word starting with "/" that matches no switch also lands here and is taken as an
      // absolute path.
      result.ProjectFile = Absolute(word, current_dir);
    }
  }
  return result;
}

void Ctl3dStart(Ctl3dState& state, const CommandLine& command_line, FileSystem& fs,
                const std::string& current_dir, const Environment& env) {
  if (command_line.NoCtl3d) return;
  // Set before the search, so the handle is 1 even when no library is found and Registered stays
  // false.
  state.InstanceHandle = 1;
  // The library name is the outer loop: CTL3DV2.DLL in the last directory still wins over
  // CTL3D.DLL in the first.
  for (const char* library : {"CTL3DV2.DLL", "CTL3D.DLL"}) {
    for (const std::string& dir : {current_dir, env.system_dir, env.windows_dir}) {
      // An empty directory is skipped, since joining it would search the root.
      if (dir.empty() || !fs.Stat(dir + "/" + library).exists) continue;
      // Registering and automatic subclassing have nothing to do here.
      state.Registered = true;
      state.LibraryName = library;
      return;
    }
  }
}

void Ctl3dStop(Ctl3dState& state) {
  // The handle and LibraryName keep their values, so what had been loaded can still be read
  // afterwards.
  if (state.Registered) state.Registered = false;
}

std::string AnsiToOEM(const std::string& text, const SwitchFlags& switches, Ui& ui) {
  // The result is the empty text and not the unconverted input, and the message appears on each
  // such call.
  if (switches.NoUser32) {
    ui.Message(kNoUser32Message, "", Icon::kNone, Buttons::kOk);
    return "";
  }
  // Without a NUL, find returns npos and substr keeps the whole text.
  return AnsiToOem(std::string_view(text).substr(0, text.find('\0')));
}

void SetTabStops(TabStopControl& control, const std::vector<int>& stops,
                 const SwitchFlags& switches) {
  if (switches.NoUser32) return;
  control.ApplyTabStops(stops);
}

}  // namespace quillon
