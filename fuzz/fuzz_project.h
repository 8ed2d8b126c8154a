// What the fuzz targets share: a session over an in-memory disk that holds a
// tiny project around the fuzzed bytes, and a Ui that treats the internal
// error box as a fault, since no input may lead there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "analysis/session.h"
#include "platform/memory_file_system.h"
#include "platform/platform.h"
#include "platform/scripted_ui.h"

namespace quillon {

// Inputs are bounded like a regular expression fuzzer bounds its patterns:
// past a few kilobytes the time goes into reading more of the same, not into
// new paths, and the real limits have tests of their own.
constexpr size_t kMaxProjectFileInput = 2048;
constexpr size_t kMaxSourceFileInput = 4096;

class FuzzUi : public ScriptedUi {
 public:
  using ScriptedUi::Message;
  Answer Message(const std::string& text, const std::string& title, Icon icon,
                 Buttons buttons) override;
};

// Where the tiny project lives: a Visual Basic 3 project (.MAK), a Visual
// Basic 4 one (.VBP, with a class module) or a Visual Basic 6 one (.VBP,
// whose user control and designer hold the bytes too).
enum class FuzzProjectKind { kMak, kVbp, kVbp6 };

struct FuzzSession {
  MemoryFileSystem fs;
  FuzzUi ui;
  Platform platform;
  Session session{platform};

  // An empty disk but for the keyword file beside the program and the
  // Windows and system folders.
  FuzzSession();
};

// The project folder and the project files' names in it.
inline constexpr char kFuzzFolder[] = "/P/";
inline constexpr char kFuzzMak[] = "/P/FUZZ.MAK";
inline constexpr char kFuzzVbp[] = "/P/FUZZ.VBP";
inline constexpr char kFuzzVbp6[] = "/P/FUZZ6.VBP";

// Puts a project on t's disk whose form (with its .FRX), module and, in a
// .VBP, class module (and in a 6.0 one user control and designer) all hold
// `bytes`, beside a fixed form and module that
// use names such files commonly declare; returns the project file's name.
std::string AddProjectAround(FuzzSession& t, std::string_view bytes, FuzzProjectKind kind);

// Opens and analyses the project; true when both passes ran.
bool OpenAndAnalyse(FuzzSession& t, const std::string& project);

}  // namespace quillon
