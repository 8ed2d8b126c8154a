// Handing a finished report file to an editor: a running Word through a DDE
// conversation, else the desktop's program for the file type (xdg-open), and
// the two program starters the hand-off is built on.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace quillon {

struct Session;
class Ui;
class FileSystem;
class ProgramStarter;

// Failure codes the starters and the DDE link leave for their callers, with
// the numbers the program's error texts use. A DDE service may answer with
// other numbers; they have no description.
enum class EditorFailure : int {
  kNone = 0,
  kOverflow = 6,
  kOutOfMemory = 7,
  kLibrary = 48,
  kFileNotFound = 53,
  kNoAssociation = 64,
  kPathNotFound = 76,
  kDdeTimeout = 286,
};

// A DDE client link. There is no DDE service on Linux; a face that has one
// (or a test) supplies it. Each call returns its failure, kNone for none.
class DdeClient {
 public:
  virtual ~DdeClient() = default;
  virtual EditorFailure SetLinkMode(int mode) = 0;  // 0 none, 2 manual
  virtual void SetLinkTopic(const std::string& topic) = 0;
  virtual EditorFailure Execute(const std::string& command) = 0;
};

inline constexpr char kWordTopic[] = "WinWord|System";
inline constexpr char kNoShell32Message[] = "/NOSHELL32 option specified; quitting function ShellExt";

class EditorHandoff {
 public:
  // dde may be null (no DDE service).
  EditorHandoff(Ui& ui, FileSystem& fs, ProgramStarter& starter, DdeClient* dde, bool no_shell32);

  // The hand-off of a finished report file; failures end in a message box.
  // `yield` lets pending events run between the two Word commands.
  void HandOff(const std::string& file, bool use_word, const std::function<void()>& yield = {});

  bool DdeExecute(const std::string& topic, const std::string& command);
  void OpenInEditor(const std::string& file);
  // Opens the document with its associated program, or runs it when it is
  // a program. The whole target is one path, whatever characters it holds.
  bool ShellExt(const std::string& target);
  bool RunProgram(const std::vector<std::string>& argv);

  EditorFailure failure_code() const { return failure_; }
  const std::string& failure_text() const { return failure_text_; }

 private:
  void Fail(EditorFailure code, std::string text);

  Ui& ui_;
  FileSystem& fs_;
  ProgramStarter& starter_;
  DdeClient* dde_;
  bool no_shell32_;
  EditorFailure failure_ = EditorFailure::kNone;
  std::string failure_text_;
};

// The description a failure message box carries as its title.
std::string FailureDescription(EditorFailure code);

}  // namespace quillon
