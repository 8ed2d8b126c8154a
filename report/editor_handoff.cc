// Editor hand-off. Linux has no DDE and no association table the program
// could read, so the associated program is the desktop's opener, xdg-open,
// started through the program starter with an argument vector: the report
// path is always one argument, never a command line to be split or parsed.
#include "report/editor_handoff.h"

#include <algorithm>

#include "platform/file_system.h"
#include "platform/program_starter.h"
#include "platform/ui.h"
#include "shell/paths.h"

namespace quillon {
namespace {

constexpr char kDesktopOpener[] = "xdg-open";

std::string LowerAscii(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// The extension of a path's file name, letter case as given, no dot.
std::string ExtensionOf(const std::string& path) {
  std::string name = FileNamePart(path);
  size_t dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

bool HasDirectory(const std::string& path) {
  return path.find_first_of("/\\") != std::string::npos;
}

}  // namespace

std::string FailureDescription(EditorFailure code) {
  switch (code) {
    case EditorFailure::kNone:
      return "";
    case EditorFailure::kOverflow:
      return "Overflow";
    case EditorFailure::kOutOfMemory:
      return "Out of memory";
    case EditorFailure::kLibrary:
      return "A library could not be loaded";
    case EditorFailure::kFileNotFound:
      return "File not found";
    case EditorFailure::kNoAssociation:
      return "No program is associated with the file type";
    case EditorFailure::kPathNotFound:
      return "Path not found";
    case EditorFailure::kDdeTimeout:
      return "Time-out while waiting for a DDE answer";
  }
  return "";
}

EditorHandoff::EditorHandoff(Ui& ui, FileSystem& fs, ProgramStarter& starter, DdeClient* dde,
                             bool no_shell32)
    : ui_(ui), fs_(fs), starter_(starter), dde_(dde), no_shell32_(no_shell32) {}

void EditorHandoff::Fail(EditorFailure code, std::string text) {
  failure_ = code;
  failure_text_ = text.empty() ? FailureDescription(code) : std::move(text);
}

void EditorHandoff::HandOff(const std::string& file, bool use_word,
                            const std::function<void()>& yield) {
  if (use_word) {
    const std::string q = "\"";
    if (DdeExecute(kWordTopic, "[FileOpen(" + q + file + q + ")]")) {
      if (yield) yield();
      DdeExecute(kWordTopic, "[Activate(" + q + FileNamePart(file) + q + ")]");
      return;
    }
  }
  OpenInEditor(file);
}

bool EditorHandoff::DdeExecute(const std::string& topic, const std::string& command) {
  if (!dde_) return false;
  dde_->SetLinkMode(0);
  dde_->SetLinkTopic(topic);
  EditorFailure code = dde_->SetLinkMode(2);
  if (code == EditorFailure::kNone) code = dde_->Execute(command);
  return code == EditorFailure::kNone || code == EditorFailure::kDdeTimeout;
}

void EditorHandoff::OpenInEditor(const std::string& file) {
  failure_ = EditorFailure::kNone;
  failure_text_.clear();
  if (ShellExt(file)) return;
  if (failure_ == EditorFailure::kNoAssociation) {
    // Files are associated with programs by the desktop here, and the
    // association is missing because its opener is.
    ui_.Message("No editor specified for file type ." + ExtensionOf(file) +
                    ". Please assign an editor to this file extension in the desktop's file "
                    "associations; " + std::string(kDesktopOpener) +
                    ", which opens a file with them, was not found.",
                "", Icon::kExclamation, Buttons::kOk);
  } else if (failure_ == EditorFailure::kOverflow) {
    // The program runs; only its handle did not fit.
  } else {
    ui_.Message("Couldn't start editor for file " + file,
                failure_ != EditorFailure::kNone ? failure_text_ : "", Icon::kExclamation,
                Buttons::kOk);
  }
}

bool EditorHandoff::ShellExt(const std::string& target) {
  if (no_shell32_) {
    ui_.Message(kNoShell32Message, "", Icon::kNone, Buttons::kOk);
    return false;
  }
  const std::string ext = LowerAscii(ExtensionOf(target));
  static const char* const kPrograms[] = {"exe", "com", "bat", "pif", ""};
  if (std::find(std::begin(kPrograms), std::end(kPrograms), ext) != std::end(kPrograms)) {
    // A program is started by its path; the starter needs no change of the
    // current directory for that.
    std::string path = target;
    if (HasDirectory(target)) {
      if (std::optional<std::string> real = fs_.Resolve(target)) path = *real;
    }
    return RunProgram({path});
  }

  failure_ = EditorFailure::kNone;
  failure_text_.clear();
  // The association lookup fails like its Windows model does for a missing
  // document; a desktop without an opener has nothing associated.
  std::optional<std::string> document = fs_.Resolve(target);
  if (!document) {
    Fail(EditorFailure::kFileNotFound, "File not found: " + target);
    return false;
  }
  std::string opener = starter_.FindOnPath(kDesktopOpener);
  if (opener.empty()) {
    Fail(EditorFailure::kNoAssociation, "");
    return false;
  }
  return RunProgram({opener, *document});
}

bool EditorHandoff::RunProgram(const std::vector<std::string>& argv) {
  std::string error;
  if (starter_.Start(argv, &error)) return true;
  Fail(EditorFailure::kFileNotFound, error);
  return false;
}

}  // namespace quillon
