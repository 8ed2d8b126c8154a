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

// A DDE client link. There is no DDE service on Linux; a face that has one
// (or a test) supplies it. Each call returns a failure code, 0 for none.
class DdeClient {
 public:
  virtual ~DdeClient() = default;
  virtual int SetLinkMode(int mode) = 0;  // 0 none, 2 manual
  virtual void SetLinkTopic(const std::string& topic) = 0;
  virtual int Execute(const std::string& command) = 0;
};

// Failure codes the starters leave for their callers.
constexpr int kFailNone = 0;
constexpr int kFailOverflow = 6;
constexpr int kFailOutOfMemory = 7;
constexpr int kFailLibrary = 48;
constexpr int kFailFileNotFound = 53;
constexpr int kFailNoAssociation = 64;
constexpr int kFailPathNotFound = 76;
constexpr int kFailDdeTimeout = 286;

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

  int failure_code() const { return failure_; }
  const std::string& failure_text() const { return failure_text_; }

 private:
  void Fail(int code, std::string text);

  Ui& ui_;
  FileSystem& fs_;
  ProgramStarter& starter_;
  DdeClient* dde_;
  bool no_shell32_;
  int failure_ = 0;
  std::string failure_text_;
};

// The description a failure message box carries as its title.
std::string FailureDescription(int code);

}  // namespace quillon
