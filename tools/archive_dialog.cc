// The archive dialog's model and the command line's archiver.
//
// The list file is written for the packer on this platform: each file named
// as it is on disk (found without regard to letter case) and in the file
// system's own bytes, relative to the project's folder where the packer
// runs, one name per line ended by a line feed (Debian's arj takes a CR LF
// line as a name ending in CR, finds no such file and packs nothing).
#include "tools/archive_dialog.h"

#include <memory>

#include "analysis/session.h"
#include "platform/platform.h"
#include "platform/codepage.h"
#include "platform/environment.h"
#include "platform/file_system.h"
#include "platform/name_resolver.h"
#include "platform/native_paths.h"
#include "platform/program_starter.h"
#include "platform/ui.h"
#include "report/report_names.h"
#include "shell/paths.h"

namespace quillon {

namespace {

// Open form, existing files and paths, no read-only box, several files.
constexpr int kAddFlags = 0x1A04;
// Save form: ask before overwriting, no read-only box.
constexpr int kSaveFlags = 6;

// Compares exactly, so the extension must come in upper case, as UpperExtension gives it. A Basic
// file under another extension, such as Tools.inc, is missed here and only becomes preselected
// once the analysis has set IsBasic.
bool PreselectedBeforeAnalysis(const std::string& extension) {
  for (const char* e : {"FRM", "FRX", "BAS", "TXT", "GLB", "RES", "CLS"}) {
    if (extension == e) return true;
  }
  return false;
}

// The lines of a list file, CR LF or LF ended; blank lines name nothing.
std::vector<std::string> ListLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  // "a\r\n\r\nb" gives "a" and "b": the first line loses its CR, the second is empty without it
  // and is dropped, and the last is taken up to the end of the text although no line feed follows.
  // A final line feed adds no extra line.
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Trim only decides whether the line is blank; the name itself is kept with its leading and
    // trailing blanks, since a file name may contain them.
    if (!Trim(line).empty()) lines.push_back(line);
  }
  return lines;
}

void Tell(Session& session, const std::string& text) {
  session.platform.ui->Message(text, Icon::kExclamation);
}

}  // namespace

// Takes a snapshot of the file table: later changes in the session do not reach lines_. The
// analysis phase at this moment decides the preselection, so a dialog opened earlier keeps the
// choice made by extension.
ArchiveDialog::ArchiveDialog(Session& session, const std::vector<int32_t>& file_order,
                             PackerCommands commands)
    : make_temp_file([](std::string* error) { return MakeTempFile("ARC", ".TMP", error); }),
      session_(session),
      commands_(std::move(commands)) {
  FileSystem& fs = *session_.platform.fs;
  // A name that is not found on disk is still offered as the project spells it, for example a
  // library known only from a Declare.
  auto on_disk = [&fs](const std::string& name) { return fs.Resolve(name).value_or(name); };
  const bool analysed = session_.run.AnalysisPhase >= 1;
  for (int32_t f : file_order) {
    // File-table indices run from 1 to FileCount inclusive; others are skipped, so row numbers
    // need not match positions in file_order.
    if (f < 1 || f > session_.files.FileCount) continue;
    const FileRecord& file = session_.files[f];
    const std::string extension = UpperExtension(file.Name);
    const bool selected = analysed ? file.IsBasic || extension == "FRX" || extension == "RES"
                                   : PreselectedBeforeAnalysis(extension);
    lines_.push_back({on_disk(file.Name), selected});
  }
  if (!session_.project.FileName.empty()) {
    lines_.push_back({on_disk(session_.project.FileName), true});
  }
}

std::string ArchiveDialog::Text(int row) const {
  if (row < 0 || row >= static_cast<int>(lines_.size())) return "";
  const std::string& path = lines_[row].path;
  // Bytes that are not valid UTF-8 are shown unchanged. This text is for display only; the list
  // file is written from the path itself, because a converted name might not be found on disk.
  return IsValidUtf8(path) ? Utf8To1252(path) : path;
}

void ArchiveDialog::SetSelected(int row, bool selected) {
  if (row >= 0 && row < static_cast<int>(lines_.size())) lines_[row].selected = selected;
}

// Resolving comes before the comparison so that both sides have the spelling on disk:
// /P/GLOBALS.GLB becomes /p/Globals.glb and selects that row again instead of adding a second one.
// A name that cannot be resolved is added as given.
void ArchiveDialog::AddPackFile(const std::string& path) {
  const std::string on_disk = session_.platform.fs->Resolve(path).value_or(path);
  const std::string key = FoldName(on_disk);
  for (Line& line : lines_) {
    if (FoldName(line.path) == key) {
      line.selected = true;
      return;
    }
  }
  lines_.push_back({on_disk, true});
}

bool ArchiveDialog::AddListFileEntries(const std::string& list_path) {
  std::string text, error;
  if (!ReadWholeFile(*session_.platform.fs, list_path, &text, &error)) {
    Tell(session_, "Cannot read the list file " + list_path + ": " + error);
    return false;
  }
  const std::string folder = DirectoryPart(list_path);
  for (const std::string& line : ListLines(text)) {
    // With the list in /other/lists, the line ..\B.TXT leads to /other/b.txt. An entry that is
    // itself a list file is added as a plain file and not expanded, so lists cannot recurse.
    AddPackFile(FullPath(*session_.platform.fs, session_.platform.env, folder, line));
  }
  return true;
}

void ArchiveDialog::AddClicked() {
  FileDialogRequest request;
  request.title = "Add files to packing list";
  request.filter =
      "Basic files|*.bas; *.frm; *.glb|VB files|*.bas; *.frm; *.glb; *.txt; *.mak; *.vbx; "
      "*.dll|List files|*.lst|All files|*.*";
  request.flags = kAddFlags;
  FileDialogResult result = session_.platform.ui->OpenFileDialog(request);
  if (!result.chosen) return;
  // The dialog answers with whole paths, one per chosen file.
  for (const std::string& path : result.names) {
    if (path.empty()) continue;
    if (UpperExtension(path) == "LST") {
      // The result can be ignored: a failure has already been told, and the remaining chosen files
      // are still added.
      AddListFileEntries(path);
    } else {
      AddPackFile(path);
    }
  }
}

void ArchiveDialog::SelectListFileClicked() {
  FileDialogRequest request;
  request.title = "Save file list to";
  request.filter = "List file|*.lst|All files|*.*";
  request.default_extension = "lst";
  request.flags = kSaveFlags;
  FileDialogResult result = session_.platform.ui->SaveFileDialog(request);
  // Cancelling keeps the list file chosen before, or the temporary one.
  if (!result.chosen || result.names.empty() || result.names.front().empty()) return;
  // Nothing is written yet. From here on IsTemporary() is false, which enables listing only and
  // keeps the file from being removed after packing.
  list_file_ = result.names.front();
}

std::string ArchiveDialog::PackerFolder() const {
  const Environment& env = session_.platform.env;
  if (session_.project.FileName.empty()) return env.current_dir;
  const std::string folder = DirectoryPart(session_.project.FileName);
  // A project folder that cannot be resolved falls back to the current folder.
  return session_.platform.fs->Resolve(folder).value_or(env.current_dir);
}

std::string ArchiveDialog::ListFileName(const std::string& path) const {
  // The closing separator keeps /p from matching a neighbour such as /project/a.bas. With /p/ as
  // the folder, /p/sub/Util.bas becomes sub/Util.bas, while /other/x.bmp stays whole.
  const std::string folder = AddBackslash(PackerFolder());
  // A folder of a single character, the root, strips nothing, and a path must be longer than the
  // folder so that the rest is never empty. The comparison is exact, which works because both
  // sides were resolved to the spelling on disk.
  if (folder.size() > 1 && path.size() > folder.size() &&
      path.compare(0, folder.size(), folder) == 0) {
    return path.substr(folder.size());
  }
  return path;
}

// Keeps "nothing selected" apart from "failed", which the public overload merges into an empty
// path; Pack needs the difference because only a failure keeps the dialog open.
ArchiveDialog::Written ArchiveDialog::WriteListFile(std::string* path) {
  std::string error;
  *path = IsTemporary() ? make_temp_file(&error) : list_file_;
  if (path->empty()) {
    Tell(session_, "Cannot create a temporary list file: " + error);
    return Written::kFailed;
  }
  std::string text;
  for (const Line& line : lines_) {
    if (line.selected) text += ListFileName(line.path) + "\n";
  }
  FileSystem& fs = *session_.platform.fs;
  std::unique_ptr<OutputFile> out = fs.OpenWrite(*path, OpenMode::kTruncate, &error);
  // Closing counts as part of writing, since buffered data may fail only then. The steps stop at
  // the first failure, and error is filled by the opening alone, hence the general text below.
  const bool written = out && out->Write(text) && out->Close();
  if (!written) {
    if (error.empty()) error = "the file could not be written";
    Tell(session_, "Cannot write the list file " + *path + ": " + error);
    if (IsTemporary()) fs.Remove(*path);
    return Written::kFailed;
  }
  // Checked after writing, so a chosen list file is truncated to empty even when nothing is
  // selected.
  if (text.empty()) {
    if (IsTemporary()) fs.Remove(*path);
    return Written::kEmpty;
  }
  return Written::kFile;
}

// When the list file is temporary, the caller takes over the file behind the returned path.
std::string ArchiveDialog::WriteListFile() {
  std::string path;
  return WriteListFile(&path) == Written::kFile ? path : "";
}

void ArchiveDialog::ListFilesOnlyClicked() {
  if (!WriteListFile().empty()) closed_ = true;
}

// The command is checked before the list file is made, so an empty one leaves no file behind and
// argv.front() exists for the message further down.
bool ArchiveDialog::Pack(Packer packer, const std::string& archive, bool wait, int* exit_status) {
  const std::string& command = packer == Packer::kArj ? commands_.arj : commands_.zip;
  if (CommandWords(command).empty()) {
    Tell(session_, std::string("Cannot start the packer: the ") +
                       (packer == Packer::kArj ? "ARJ" : "PKZIP") + " command is empty.");
    return false;
  }
  std::string list;
  switch (WriteListFile(&list)) {
    case Written::kFailed:
      return false;
    case Written::kEmpty:
      // exit_status may be null, as PackClicked passes it. Reporting success lets the dialog close
      // although no packer ran.
      if (exit_status) *exit_status = 0;
      return true;  // nothing selected, nothing to pack
    case Written::kFile:
      break;
  }
  // The packer runs in the project's folder; a relative archive name means
  // the current folder still.
  std::string where = archive;
  // With /home as the current folder, out.zip becomes /home/out.zip; left relative, it would land
  // in the project's folder.
  if (!where.empty() && !IsAbsolutePath(where)) {
    where = AddBackslash(session_.platform.env.current_dir) + where;
  }
  RunOptions options;
  options.directory = PackerFolder();
  options.no_input = true;
  options.wait = wait;
  std::vector<std::string> argv = PackerArguments(packer, command, where, list);
  std::string error;
  FileSystem& fs = *session_.platform.fs;
  ProgramStarter* starter = session_.platform.starter;
  const bool started =
      starter != nullptr && starter->Run(argv, options, exit_status, &error);
  if (!started) {
    if (starter == nullptr) error = "programs cannot be started here";
    Tell(session_, "Cannot start the packer " + argv.front() + ": " + error);
  }
  // Without waiting the packer reads the list after the dialog has gone.
  if (IsTemporary() && (wait || !started)) fs.Remove(list);
  return started;
}

void ArchiveDialog::PackClicked(Packer packer) {
  FileDialogRequest request;
  request.title = "Archive to file";
  request.filter = packer == Packer::kArj ? "ARJ files|*.arj|All files|*.*"
                                          : "ZIP files|*.zip|All files|*.*";
  request.default_extension = PackerExtension(packer);
  request.flags = kSaveFlags;
  FileDialogResult result = session_.platform.ui->SaveFileDialog(request);
  if (!result.chosen || result.names.empty() || result.names.front().empty()) return;
  // Closes once the packer has started, not once it has succeeded: without waiting, its exit
  // status is not known here.
  if (Pack(packer, result.names.front(), false, nullptr)) closed_ = true;
}

// Offers the whole file table and leaves the selection to the constructor. The result is 0 as well
// when nothing was selected, and -1 also covers an empty command or a list file that could not be
// written.
int PackProjectFiles(Session& session, const std::string& archive, Packer packer) {
  std::vector<int32_t> files;
  for (int32_t f = 1; f <= session.files.FileCount; ++f) files.push_back(f);
  ProgramStarter* starter = session.platform.starter;
  ArchiveDialog dialog(session, files,
                       starter ? DefaultPackerCommands(*starter) : PackerCommands{});
  int status = 0;
  if (!dialog.Pack(packer, archive, true, &status)) return -1;
  return status;
}

}  // namespace quillon
