// .MAK and .VBP project files: see project_reader.h.
#include "project/project_reader.h"

#include <memory>
#include <string_view>

#include "platform/codepage.h"
#include "platform/file_system.h"
#include "platform/platform.h"
#include "platform/ui.h"
#include "project/line_reader.h"
#include "project/project_context.h"
#include "project/project_files.h"
#include "project/source_text.h"
#include "shell/paths.h"

namespace quillon {

namespace {

void ShowError(const ProjectContext& context, const std::string& text) {
  context.observer.ShowMessage(*context.platform.ui, text, "", Icon::kExclamation, Buttons::kOk);
}

bool Exists(const ProjectContext& context, const std::string& path) {
  FileFacts facts = context.platform.fs->Stat(path);
  return facts.exists && !facts.is_directory;
}

std::string Full(const ProjectContext& context, const std::string& directory,
                 std::string_view name) {
  return FullPath(*context.platform.fs, context.platform.env, directory, name);
}

// A key whose value names no file ("Form=", "Module=M;") would otherwise
// add the project folder itself as a file.
void AddNamedFile(const ProjectContext& context, const std::string& directory,
                  std::string_view name, bool is_class = false) {
  if (name.empty()) return;
  int32_t index = AddFile(context, Full(context, directory, name));
  if (index != 0 && is_class) context.files[index].IsClass = true;
}

// A form brings its picture file along when there is one.
void AddFormFile(const ProjectContext& context, const std::string& directory,
                 std::string_view name) {
  if (name.empty()) return;
  AddFile(context, Full(context, directory, name));
  if (EqualsNoCase(ExtensionPart(name), "frm")) {
    std::string pictures = Full(context, directory, ChangeExtension(name, "frx"));
    if (Exists(context, pictures)) AddFile(context, pictures);
  }
}

// The text after the first ";" (all of it without one), trimmed.
std::string_view AfterSemicolon(std::string_view value) {
  size_t semi = value.find(';');
  return Trim(semi == std::string_view::npos ? value : value.substr(semi + 1));
}

bool ReadFailed(const ProjectContext& context, const LineReader& reader) {
  if (!reader.Failed()) return false;
  ShowError(context, "Read error");
  return true;
}

// The binary companion each kind of file with a description keeps its
// pictures and properties in, as .FRX is a form's.
struct Companion {
  const char* source;
  const char* binary;
};
constexpr Companion kCompanions[] = {{"frm", "frx"}, {"ctl", "ctx"}, {"pag", "pgx"},
                                     {"dob", "dox"}, {"dsr", "dsx"}, {"dsr", "dca"}};

// A file of the keys Visual Basic 5.0 added (user controls, property pages,
// user documents, designers) with the companions it has on the disk.
void AddDesignerFile(const ProjectContext& context, const std::string& directory,
                     std::string_view name, DesignerKind kind) {
  if (name.empty()) return;
  int32_t index = AddFile(context, Full(context, directory, name));
  if (index != 0) context.files[index].Designer = kind;
  for (const Companion& c : kCompanions) {
    if (!EqualsNoCase(ExtensionPart(name), c.source)) continue;
    std::string companion = Full(context, directory, ChangeExtension(name, c.binary));
    if (Exists(context, companion)) AddFile(context, companion);
  }
}

// Keys that only Visual Basic 5.0 and later write: the new kinds of file,
// native-code compilation and the threading and compatibility options of
// ActiveX projects. Of these only 6.0 writes "Retained" and the section
// "[MS Transaction Server]".
constexpr std::string_view kKeysOf5[] = {
    "usercontrol",      "propertypage",       "userdocument",       "designer",
    "compilationtype",  "optimizationtype",   "compatiblemode",     "serversupportfiles",
    "unattended",       "threadperobject",    "maxnumberofthreads",
};

// The Visual Basic version that wrote a .VBP: 4 unless its keys say 5 or 6.
// The reader is left at the start of the file.
int VbpVersion(LineReader& reader) {
  int version = 4;
  std::string_view line;
  while (version < 6 && reader.Next(&line)) {
    std::string_view text = Trim(line);
    if (EqualsNoCase(text, "[MS Transaction Server]")) version = 6;
    size_t eq = text.find('=');
    if (eq == std::string_view::npos) continue;
    std::string_view key = Trim(text.substr(0, eq));
    if (EqualsNoCase(key, "retained")) version = 6;
    for (std::string_view k : kKeysOf5) {
      if (version < 5 && EqualsNoCase(key, k)) version = 5;
    }
  }
  reader.Seek(0);
  return version;
}

// The keys of Visual Basic 3.0 and 4.0 project files, read or not, those
// of 5.0 and 6.0 and the keys of a project group.
bool IsProjectKey(std::string_view key) {
  static constexpr const char* kKeys[] = {
      "Form", "Module", "Class", "Object", "Reference", "ResFile16", "ResFile32", "VBX",
      "Title", "IconForm", "Startup", "HelpFile", "HelpContextID", "ExeName", "ExeName16",
      "ExeName32", "Path16", "Path32", "Command", "Name", "Type", "StartMode", "MajorVer",
      "MinorVer", "RevisionVer", "AutoIncrementVer", "VersionCompanyName",
      "VersionProductName", "VersionFileDescription", "VersionLegalCopyright",
      "VersionLegalTrademarks", "VersionComments", "ProjWinSize", "ProjWinShow",
      "CompatibleMode", "CompatibleEXE32", "ServerSupportFiles", "Description",
  };
  for (const char* k : kKeys) {
    if (EqualsNoCase(key, k)) return true;
  }
  for (std::string_view k : kKeysOf5) {
    if (EqualsNoCase(key, k)) return true;
  }
  return EqualsNoCase(key, "retained") || EqualsNoCase(key, "startupproject") ||
         EqualsNoCase(key, "project");
}

// A line that could be a file name: not longer than a path may be, and
// without control characters, which no file name holds.
bool CouldNameAFile(std::string_view text) {
  constexpr size_t kLongestPath = 259;
  if (text.empty() || text.size() > kLongestPath) return false;
  for (char c : text) {
    if (static_cast<unsigned char>(c) < 0x20) return false;
  }
  return true;
}

}  // namespace

std::string NotAProjectText(const std::string& name) {
  return FileNamePart(name) +
         " is not a Visual Basic project: no line of it names a project file or a project "
         "setting. Nothing was opened.";
}

ProjectFileCheck CheckProjectFile(const ProjectContext& context, const std::string& name) {
  std::string error;
  std::unique_ptr<InputFile> file = context.platform.fs->OpenRead(name, &error);
  if (!file) return ProjectFileCheck::kUnreadable;
  const std::string directory = DirectoryPart(name);
  LineReader reader(*file);
  std::string_view line;
  while (reader.Next(&line)) {
    std::string_view text = Trim(line);
    size_t eq = text.find('=');
    if (eq != std::string_view::npos) {
      if (IsProjectKey(Trim(text.substr(0, eq)))) return ProjectFileCheck::kProject;
      continue;
    }
    if (CouldNameAFile(text) && Exists(context, Full(context, directory, text))) {
      return ProjectFileCheck::kProject;
    }
  }
  return reader.Failed() ? ProjectFileCheck::kUnreadable : ProjectFileCheck::kNotAProject;
}

bool ReadProjectFile(const ProjectContext& context, const std::string& name) {
  ProjectInfo& project = context.project;
  const std::string directory = DirectoryPart(name);
  project.Title = BaseNamePart(name);
  project.HasTitle = false;
  project.IconForm.clear();
  project.Startup.clear();
  project.VBVersion = 3;
  project.ProjectType.clear();
  project.ExeName.clear();
  project.References.clear();

  std::string error;
  std::unique_ptr<InputFile> file = context.platform.fs->OpenRead(name, &error);
  if (!file) {
    ShowError(context, error.empty() ? "File not found" : error);
    return false;
  }
  LineReader reader(*file);
  std::string_view line;
  bool settings = false;
  bool first = true;
  while (reader.Next(&line)) {
    if (settings) {
      size_t eq = line.find('=');
      std::string_view key = Trim(line.substr(0, eq));
      std::string_view value = eq == std::string_view::npos ? std::string_view() : line.substr(eq + 1);
      if (value.size() >= 2) value = value.substr(1, value.size() - 2);
      if (EqualsNoCase(key, "title")) {
        project.Title = std::string(value);
        project.HasTitle = true;
      } else if (EqualsNoCase(key, "iconform")) {
        project.IconForm = std::string(value);
      }
      continue;
    }
    std::string_view text = Trim(line);
    if (text.empty()) continue;  // blank lines, also before the first key line
    if (text.find('=') != std::string_view::npos) {
      // A project whose first line is a key line is a .VBP.
      if (first) return ReadVbpProject(context, reader);
      settings = true;
      // This line is the settings section's first key line: read it again.
      reader.Seek(reader.LineStart());
      continue;
    }
    first = false;
    AddFormFile(context, directory, text);
  }
  return !ReadFailed(context, reader);
}

bool ReadVbpProject(const ProjectContext& context, LineReader& reader) {
  ProjectInfo& project = context.project;
  const std::string directory = DirectoryPart(project.FileName);
  reader.Seek(0);
  project.VBVersion = VbpVersion(reader);
  if (ReadFailed(context, reader)) return false;
  // Keys a 4.0 project may hold too, but reads nothing from.
  const bool vb5 = project.VBVersion >= 5;
  project.ProjectType.clear();
  project.ExeName.clear();
  project.References.clear();
  std::string major, minor, revision;
  bool has_version = false;
  std::string_view line;
  while (reader.Next(&line)) {
    size_t eq = line.find('=');
    if (eq == std::string_view::npos) continue;
    std::string_view key = Trim(line.substr(0, eq));
    std::string_view value = line.substr(eq + 1);
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
      value = value.substr(1, value.size() - 2);
    if (EqualsNoCase(key, "form")) {
      AddFormFile(context, directory, Trim(value));
    } else if (EqualsNoCase(key, "module") || EqualsNoCase(key, "class")) {
      AddNamedFile(context, directory, AfterSemicolon(value), EqualsNoCase(key, "class"));
    } else if (EqualsNoCase(key, "resfile16") || EqualsNoCase(key, "resfile32") ||
               EqualsNoCase(key, "vbx")) {
      AddNamedFile(context, directory, Trim(value));
    } else if (vb5 && EqualsNoCase(key, "usercontrol")) {
      AddDesignerFile(context, directory, Trim(value), DesignerKind::kUserControl);
    } else if (vb5 && EqualsNoCase(key, "propertypage")) {
      AddDesignerFile(context, directory, Trim(value), DesignerKind::kPropertyPage);
    } else if (vb5 && EqualsNoCase(key, "userdocument")) {
      AddDesignerFile(context, directory, Trim(value), DesignerKind::kUserDocument);
    } else if (vb5 && EqualsNoCase(key, "designer")) {
      AddDesignerFile(context, directory, Trim(value), DesignerKind::kDesigner);
    } else if (vb5 && EqualsNoCase(key, "reference")) {
      project.References.emplace_back(Trim(value));
    } else if (vb5 && EqualsNoCase(key, "type")) {
      project.ProjectType = std::string(Trim(value));
    } else if (vb5 && EqualsNoCase(key, "exename32")) {
      project.ExeName = std::string(Trim(value));
    } else if (EqualsNoCase(key, "object")) {
      // "*\A..\Lib\Lib.vbp": a control of another project of the group,
      // which is no file of this one.
      if (vb5 && Trim(value).starts_with("*\\")) continue;
      std::string_view control_file = AfterSemicolon(value);
      if (control_file.empty()) continue;
      std::string local = Full(context, directory, control_file);
      AddFile(context, Exists(context, local)
                            ? local
                            : Full(context, context.platform.env.system_dir, control_file));
    } else if (EqualsNoCase(key, "title")) {
      project.Title = std::string(value);
      project.HasTitle = true;
    } else if (EqualsNoCase(key, "iconform")) {
      project.IconForm = std::string(value);
    } else if (EqualsNoCase(key, "startup")) {
      project.Startup = std::string(Trim(value));
    } else if (EqualsNoCase(key, "majorver")) {
      major = std::string(value);
      has_version = true;
    } else if (EqualsNoCase(key, "minorver")) {
      minor = std::string(value);
      has_version = true;
    } else if (EqualsNoCase(key, "revisionver")) {
      revision = std::string(value);
      has_version = true;
    } else if (EqualsNoCase(key, "versionproductname")) {
      project.ProductName = std::string(value);
    }
  }
  if (has_version) project.Version = major + "." + minor + "." + revision;
  return !ReadFailed(context, reader);
}

bool IsProjectGroup(std::string_view name) { return EqualsNoCase(ExtensionPart(name), "vbg"); }

bool ReadProjectGroup(Platform& platform, const std::string& name,
                      std::vector<std::string>* members) {
  members->clear();
  std::string error;
  std::unique_ptr<InputFile> file = platform.fs->OpenRead(name, &error);
  if (!file) {
    platform.ui->Message(error.empty() ? "File not found" : error, "", Icon::kExclamation,
                         Buttons::kOk);
    return false;
  }
  const std::string directory = DirectoryPart(name);
  LineReader reader(*file);
  std::string_view line;
  while (reader.Next(&line)) {
    size_t eq = line.find('=');
    if (eq == std::string_view::npos) continue;
    std::string_view key = Trim(line.substr(0, eq));
    std::string_view value = StripQuotes(Trim(line.substr(eq + 1)));
    if (value.empty()) continue;
    if (EqualsNoCase(key, "project") || EqualsNoCase(key, "startupproject")) {
      members->push_back(FullPath(*platform.fs, platform.env, directory, value));
    }
  }
  if (reader.Failed()) {
    platform.ui->Message("Read error", "", Icon::kExclamation, Buttons::kOk);
    return false;
  }
  return true;
}

}  // namespace quillon
