// The project record, the file table and the control table: what opening a
// project and the first pass know about the project's files.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/file_system.h"

namespace quillon {

struct ProjectInfo {
  std::string Title;
  bool HasTitle = false;
  std::string IconForm;
  // The .VBP's Startup value without its quotes: a form's name or "Sub Main".
  std::string Startup;
  int VBVersion = 3;
  std::string FileName;  // full upper-case path of the project file
  std::string ProductName;
  int32_t BasicFileCount = 0;
  std::string Version;
  // Visual Basic 5.0 and 6.0 projects (VBVersion 5 or 6) only:
  // the "Type" key ("Exe", "OleExe", "OleDll", "Control"), as written;
  std::string ProjectType;
  // the "ExeName32" key without its quotes;
  std::string ExeName;
  // each "Reference" key's value (a type library or another project), in order.
  std::vector<std::string> References;
};

// What a file with a form-like description block is when it is no form:
// the object modules that Visual Basic 5.0 and 6.0 added, told by the
// project file's key that names them.
enum class DesignerKind : uint8_t {
  kNone = 0,
  kUserControl = 1,   // "UserControl" key, .CTL
  kPropertyPage = 2,  // "PropertyPage" key, .PAG
  kUserDocument = 3,  // "UserDocument" key, .DOB
  kDesigner = 4,      // "Designer" key, .DSR (data environments, data reports, add-ins, ...)
};

struct FileRecord {
  std::string Name;  // full path as added
  int32_t FirstProc = 0;
  // Files that use declarations of this file / whose declarations it uses, in
  // order of first use. Every dependency is kept.
  std::vector<int32_t> UsedBy;
  std::vector<int32_t> Uses;
  bool IsBasic = false;
  bool IsDeclaredLibrary = false;
  bool IsForm = false;
  bool IsClass = false;
  DesignerKind Designer = DesignerKind::kNone;
  // The attribute line VB_Exposed is True: the class (or user control, or
  // user document) is public outside an ActiveX project.
  bool IsExposed = false;
  // The interfaces its "Implements" lines name, as written, in order.
  std::vector<std::string> Implements;
  // Second pass: the procedures its lines find by name at run time
  // (CallByName), and those they hand out with AddressOf, in order of first
  // mark. What they mark belongs to the outward interface.
  std::vector<int32_t> NamedMembers;
  std::vector<int32_t> Callbacks;
  int32_t FirstControl = 0, LastControl = 0;
  bool OptionExplicit = false;
  bool MinButton = false;
  bool IsMDIChild = false;
  bool IsMDIForm = false;
  std::string FormName;
  std::string ModuleName;
  bool IsBinary = false;
  int FormatVersion = 0;
  int32_t FirstIdent = 0;      // first module-level identifier in IdentTable
  int32_t FileIdentCount = 0;  // number of them
  bool Unchanged = false;
  int32_t LineCount = 0;
  // The first pass could open the file and read its head: only such a file
  // can be judged by its text (a missing one has no Option Explicit either).
  bool WasRead = false;

  // Facts looked up when the file was added.
  bool Found = false;
  int64_t Length = 0;
  DateTime Modified;
  std::string DateText;  // "yyyy-mm-dd", "Not found" or empty
  std::string SizeText;  // "3 kB" or empty

  int32_t UsedByCount() const { return static_cast<int32_t>(UsedBy.size()); }
  int32_t UsesCount() const { return static_cast<int32_t>(Uses.size()); }
};

// A form, class module, user control, property page, user document or
// designer: a module whose public procedures are members of its objects and
// whose procedures of the shape Object_Event answer events.
inline bool IsObjectModule(const FileRecord& file) {
  return file.IsForm || file.IsClass || file.Designer != DesignerKind::kNone;
}

struct ControlRecord {
  std::string Name;         // 64
  std::string DisplayName;  // 72
  std::string TypeName;     // 64
  int32_t Index = 0;
  bool IsArray = false;
  int32_t Level = 0;
  std::string PictureFile;      // 75
  int64_t PictureOffset = 0;
  std::string PictureProperty;  // 40
};

// Tables indexed from 1; entry 0 exists and is never used.
struct FileTable {
  std::vector<FileRecord> entries{1};
  int32_t FileCount = 0;
  int32_t FileCapacity = 0;
  // FindFile's answers for this project (name as asked -> full path or "").
  std::unordered_map<std::string, std::string> find_cache;

  FileRecord& operator[](int32_t i) { return entries[i]; }
  const FileRecord& operator[](int32_t i) const { return entries[i]; }
  void Reset() {
    entries.assign(1, FileRecord{});
    FileCount = 0;
    FileCapacity = 0;
    find_cache.clear();
  }
};

struct ControlTable {
  std::vector<ControlRecord> entries{1};
  int32_t ControlCount = 0;
  int32_t ControlCapacity = 0;

  ControlRecord& operator[](int32_t i) { return entries[i]; }
  const ControlRecord& operator[](int32_t i) const { return entries[i]; }
  void Reset() {
    entries.assign(1, ControlRecord{});
    ControlCount = 0;
    ControlCapacity = 0;
  }
};

// Widths of the fixed-width record texts.
constexpr size_t kNameWidth = 64;
constexpr size_t kDisplayNameWidth = 72;
constexpr size_t kPictureFileWidth = 75;
constexpr size_t kPicturePropertyWidth = 40;
constexpr size_t kValueWidth = 60;
constexpr size_t kDeclareTextWidth = 180;

// Cuts a text to a record field's width.
inline std::string CutText(std::string_view text, size_t width) {
  return std::string(text.substr(0, width));
}

}  // namespace quillon
