// The archive dialog without a toolkit: the files it offers and which are
// selected, adding files and list files, the list file (temporary or
// chosen), and starting a packer over it. It asks its questions through the
// session's Ui and starts programs through its ProgramStarter.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/packer.h"

namespace quillon {

struct Session;

class ArchiveDialog {
 public:
  static constexpr const char* kCaption = "Archive Project Files";
  static constexpr const char* kAddCaption = "A&dd files...";
  static constexpr const char* kZipLabel = "PK&ZIP Command:";
  static constexpr const char* kArjLabel = "A&RJ Command:";
  static constexpr const char* kListFileLabel = "&List file:";
  static constexpr const char* kTemporary = "(temporary)";
  static constexpr const char* kSelectCaption = "&Select...";
  static constexpr const char* kListFilesOnlyCaption = "List files onl&y";
  static constexpr const char* kPackArjCaption = "Pack &ARJ...";
  static constexpr const char* kPackZipCaption = "Pack &PKZIP...";
  static constexpr const char* kCancelCaption = "Cancel";

  struct Line {
    std::string path;  // as the file is named on disk (the file system's bytes)
    bool selected = false;
  };

  // Opens the dialog: file_order lists the files of the main window's file
  // list in its order (their file-table indices); the project file follows.
  ArchiveDialog(Session& session, const std::vector<int32_t>& file_order,
                PackerCommands commands);

  // --- what the view draws
  const std::vector<Line>& Lines() const { return lines_; }
  // A line as the list shows it (code page 1252).
  std::string Text(int row) const;
  const std::string& ArjCommand() const { return commands_.arj; }
  const std::string& ZipCommand() const { return commands_.zip; }
  // The chosen list file, or "(temporary)".
  const std::string& ListFileCaption() const { return list_file_; }
  bool ListFilesOnlyEnabled() const { return list_file_ != kTemporary; }
  // The dialog has finished and closes.
  bool Closed() const { return closed_; }

  // --- what the user does
  void SetSelected(int row, bool selected);
  void SetArjCommand(std::string text) { commands_.arj = std::move(text); }
  void SetZipCommand(std::string text) { commands_.zip = std::move(text); }
  void AddClicked();
  void SelectListFileClicked();
  void ListFilesOnlyClicked();
  void PackClicked(Packer packer);
  void CancelClicked() { closed_ = true; }

  // --- the dialog's operations
  // Adds a path (selected), or selects the line that names it already; the
  // names are compared without regard to letter case.
  void AddPackFile(const std::string& path);
  // Adds every file a list file names, relative names taken from the list
  // file's folder. False after a message when it cannot be read.
  bool AddListFileEntries(const std::string& list_path);
  // Writes the selected lines to the list file: its path, or the empty text
  // when nothing was written (nothing selected, or a failure, which has been
  // told).
  std::string WriteListFile();

  // Where the packer runs: the project's folder, so that the list file can
  // name the files beneath it relative to it and the archive unpacks into
  // the project's own layout; the current folder without a project.
  std::string PackerFolder() const;
  // The list file's line for a path: relative to PackerFolder() for a file
  // beneath it, else the whole path.
  std::string ListFileName(const std::string& path) const;

  // Packs the selected files into archive: writes the list file and runs
  // the packer with RunOptions (its folder, no input; wait as given). False
  // after a message when nothing could be started; with wait, *exit_status
  // holds the packer's status. A temporary list file is removed when nothing
  // uses it any more.
  bool Pack(Packer packer, const std::string& archive, bool wait, int* exit_status);

  // Makes the temporary list file (MakeTempFile by default): its path, or
  // empty with *error set.
  std::function<std::string(std::string* error)> make_temp_file;

 private:
  enum class Written { kFile, kEmpty, kFailed };
  Written WriteListFile(std::string* path);
  bool IsTemporary() const { return list_file_ == kTemporary; }

  Session& session_;
  PackerCommands commands_;
  std::vector<Line> lines_;
  std::string list_file_ = kTemporary;
  bool closed_ = false;
};

// quillon-report --archive: packs the files the dialog preselects after the
// first pass into archive with the default command of its kind, waits for
// the packer and returns its exit status; -1 after a message when it could
// not be started.
int PackProjectFiles(Session& session, const std::string& archive, Packer packer);

}  // namespace quillon
