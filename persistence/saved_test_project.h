// Test support for saved analyses: a session over an in-memory disk that
// holds the fixture projects (testdata/ and the sample, copied whole), a
// dump of every table field to compare a restored analysis with a full one,
// and the changes a project goes through between saving and opening.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/project_opener.h"
#include "analysis/session.h"
#include "persistence/analysis_writer.h"
#include "persistence/saved_analysis_reader.h"
#include "platform/codepage.h"
#include "platform/disk_file_test.h"
#include "platform/memory_file_system.h"
#include "platform/platform.h"
#include "platform/scripted_ui.h"
#include "shell/paths.h"

namespace quillon {

// Copies the folder (recursively) to the in-memory disk under to.
inline void CopyFolder(MemoryFileSystem& fs, const std::filesystem::path& from,
                       const std::string& to) {
  for (const auto& entry : std::filesystem::recursive_directory_iterator(from)) {
    if (!entry.is_regular_file()) continue;
    // The generic form has forward slashes on Windows too, so SUB\A.BAS below from lands at to +
    // "/SUB/A.BAS".
    fs.AddFile(to + "/" + std::filesystem::relative(entry.path(), from).generic_string(),
               ReadDiskFile(entry.path()));
  }
}

// The project files of the fixtures and the sample, as paths on a disk that
// CopyFixtures filled.
inline std::vector<std::string> FixtureProjects() {
  std::vector<std::string> projects;
  const std::filesystem::path source(QUILLON_SOURCE_DIR);
  for (const char* folder : {"testdata", "samples"}) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(source / folder)) {
      const std::string ext = entry.path().extension().string();
      // The comparison is case-sensitive, so an ending of mixed case such as .Vbp is not listed.
      if (entry.is_regular_file() &&
          (ext == ".MAK" || ext == ".VBP" || ext == ".mak" || ext == ".vbp")) {
        // Relative to the source folder, not to the one being walked, so "testdata" or "samples"
        // stays in the path: testdata/dead_redim/REDIM.VBP becomes
        // /src/testdata/dead_redim/REDIM.VBP, as FixtureDisk stores it.
        projects.push_back("/src/" +
                           std::filesystem::relative(entry.path(), source).generic_string());
      }
    }
  }
  // Directory iteration has no fixed order; sorting gives the tests the same sequence on each
  // machine.
  std::sort(projects.begin(), projects.end());
  return projects;
}

// One session on a disk shared by the sessions of a test.
struct SavedTestSession {
  ScriptedUi ui;
  Platform platform;
  AnalysisObserver observer;
  // Declared after platform because it is built from it. The pointers in platform are set later,
  // in the constructor body, so they are in place before Open but not while the session is being
  // constructed.
  Session session{platform};
  SavedAnalysisStats stats;

  explicit SavedTestSession(MemoryFileSystem& fs) {
    // Borrowed, not owned: the disk must outlive this object. ui and observer are pointers to
    // members, so a copy of this struct would still point into the original.
    platform.fs = &fs;
    platform.ui = &ui;
    platform.env.current_dir = "/";
    platform.env.program_dir = "/prog/";
    platform.env.windows_dir = "/win";
    platform.env.system_dir = "/win/system";
    session.observer = &observer;
  }
  // Opens a project, or a saved analysis with the restorer; true when the
  // analysis ended.
  bool Open(const std::string& name) {
    // The counts go to the member stats, which nothing resets here; use a fresh SavedTestSession
    // for each opening whose counts matter.
    OpenProject(session, 0, name, SavedAnalysisReader(&stats));
    return session.run.Processed_OK && session.run.AnalysisPhase == 2;
  }
  int32_t EntriesTaken() const { return stats.first_pass_taken; }
};

// A disk with the program's keyword file, the fixtures under /src and the
// Windows folders.
inline std::unique_ptr<MemoryFileSystem> FixtureDisk() {
  auto fs = std::make_unique<MemoryFileSystem>();
  // This path and the system folder below must agree with program_dir and system_dir in
  // SavedTestSession.
  fs->AddFile("/prog/freqkeyw.txt", ReadDiskFile(QUILLON_SOURCE_DIR "/data/freqkeyw.txt"));
  fs->AddDirectory("/win/system");
  // Read from the real disk once: a test builds a fresh disk per case, and
  // reading a few hundred files each time is slow where opening files is
  // (under Wine).
  static const std::vector<std::pair<std::string, std::string>> fixtures = [] {
    std::vector<std::pair<std::string, std::string>> files;
    const std::filesystem::path source(QUILLON_SOURCE_DIR);
    for (const char* folder : {"testdata", "samples"}) {
      for (const auto& entry : std::filesystem::recursive_directory_iterator(source / folder)) {
        if (!entry.is_regular_file()) continue;
        files.emplace_back("/src/" + std::filesystem::relative(entry.path(), source).generic_string(),
                           ReadDiskFile(entry.path()));
      }
    }
    return files;
  }();
  // The static list is only copied from, so what a Change does to one disk does not reach the
  // disks made after it.
  for (const auto& [path, bytes] : fixtures) fs->AddFile(path, bytes);
  return fs;
}

// Every field of every table, one record a line; what two analyses must
// agree on. The saved-analysis flag (Unchanged) is left out.
inline std::string DumpTables(const Session& s) {
  std::ostringstream o;
  // The brackets keep neighbouring lists apart: {1, 2} and {3} give "[1 2 ][3 ]", while {1} and
  // {2, 3} give "[1 ][2 3 ]". Without them both would read the same.
  auto list = [&](const std::vector<int32_t>& v) {
    o << '[';
    for (int32_t x : v) o << x << ' ';
    o << ']';
  };
  const ProjectInfo& p = s.project;
  o << "project " << p.Title << '|' << p.HasTitle << '|' << p.IconForm << '|' << p.Startup << '|'
    << p.VBVersion << '|' << p.FileName << '|' << p.ProductName << '|' << p.BasicFileCount << '|'
    << p.Version << '|' << p.ProjectType << '|' << p.ExeName << '|';
  for (const std::string& r : p.References) o << r << ';';
  o << '\n';
  o << "totals " << s.total_source_bytes << ' ' << s.total_source_lines << '\n';
  // Capacities are dumped beside counts here and below, so a restored table must also have grown
  // in the same steps as one filled by reading.
  o << "files " << s.files.FileCount << ' ' << s.files.FileCapacity << '\n';
  for (int32_t i = 1; i <= s.files.FileCount; ++i) {
    const FileRecord& f = s.files[i];
    o << "F" << i << ' ' << f.Name << '|' << f.FirstProc << '|';
    list(f.UsedBy);
    list(f.Uses);
    // The int casts here and below print a field as a number whatever its type: a scoped enum has
    // no stream output of its own, and a byte would come out as a character.
    o << f.IsBasic << f.IsDeclaredLibrary << f.IsForm << f.IsClass << '|' << f.FirstControl << '|'
      << f.LastControl << '|' << f.OptionExplicit << f.MinButton << f.IsMDIChild << f.IsMDIForm
      << '|' << f.FormName << '|' << f.ModuleName << '|' << f.IsBinary << '|' << f.FormatVersion
      << '|' << f.FirstIdent << '|' << f.FileIdentCount << '|' << f.LineCount << '|' << f.WasRead
      << f.Found << '|' << f.Length << '|' << f.DateText << '|' << f.SizeText << '|'
      << int(f.Designer) << f.IsExposed << '|';
    for (const std::string& name : f.Implements) o << name << ';';
    list(f.NamedMembers);
    list(f.Callbacks);
    o << '\n';
  }
  o << "controls " << s.controls.ControlCount << ' ' << s.controls.ControlCapacity << '\n';
  for (int32_t i = 1; i <= s.controls.ControlCount; ++i) {
    const ControlRecord& c = s.controls[i];
    o << "C" << i << ' ' << c.Name << '|' << c.DisplayName << '|' << c.TypeName << '|' << c.Index
      << '|' << c.IsArray << '|' << c.Level << '|' << c.PictureFile << '|' << c.PictureOffset << '|'
      << c.PictureProperty << '\n';
  }
  const AnalysisTables& t = s.tables;
  // Shared by the procedure table and the procedure inside each DLL declaration. It ends the line
  // itself, so callers write just their prefix.
  auto proc = [&](const ProcedureRecord& r) {
    o << r.Name << '|' << r.StartLine << '|' << r.TextPosition << '|' << r.LineCount
      << r.LineCountSet << '|' << r.FileIndex << '|' << r.IsPublic << r.IsFunction
      << r.IsDeclarations << r.IsDll << '|' << int(r.PropertyKind) << r.IsStatic << '|'
      << r.DllIndex << '|';
    list(r.Callees);
    o << r.FirstLocal << '-' << r.LastLocal << '|' << r.Complexity << '|' << r.MaxLoopDepth << '|'
      << r.IsLive << r.UsedInBinaryFile << '|' << r.IsFriend << r.InInterface << '\n';
  };
  // Used for locals, identifiers, sorted globals and settled ReDims; a field added to the record
  // needs adding here once to be compared in all four. Like proc, it ends the line.
  auto ident = [&](const IdentifierRecord& r) {
    o << r.Name << '|' << r.TypeName << '|' << r.TypeFile << '|' << int(r.TypeIsModule) << '|'
      << r.IsConst << r.IsGlobal << '|' << r.ValueOrBounds << '|' << r.FileIndex << '|'
      << r.ProcIndex << '|' << int(r.Passing) << '|' << r.Assignments << '|' << r.References << '|'
      << r.OwnIndex << '|' << r.UsedInBinaryFile << '|' << r.WithEvents << r.IsEnumMember
      << r.InInterface << '|' << r.DeclarationLine << '\n';
  };
  o << "procs " << t.ProcCount << ' ' << t.ProcCapacity << '\n';
  for (int32_t i = 1; i <= t.ProcCount; ++i) {
    o << "P" << i << ' ';
    proc(t.Procs[i]);
  }
  o << "locals " << t.LocalCount << ' ' << t.LocalCapacity << ' ' << t.local_tags.size() << '\n';
  for (int32_t i = 1; i <= t.LocalCount; ++i) {
    // local_tags may be shorter than the table, and a local beyond its end prints 0. With 3 locals
    // and 3 tags, slots 1 and 2 are printed and L3 shows 0. The size in the heading line above
    // still tells a missing tag from a tag of 0.
    o << "L" << i << ' ' << (i < static_cast<int32_t>(t.local_tags.size()) ? t.local_tags[i] : 0)
      << ' ';
    ident(t.LocalTable[i]);
  }
  o << "idents " << t.IdentCount << ' ' << t.IdentCapacity << '\n';
  for (int32_t i = 1; i <= t.IdentCount; ++i) {
    o << "I" << i << ' ';
    ident(t.IdentTable[i]);
  }
  o << "sorted " << t.SortedGlobalCount << '\n';
  for (int32_t i = 1; i <= t.SortedGlobalCount; ++i) {
    o << "G" << i << ' ';
    ident(t.SortedGlobals[i]);
  }
  o << "global procs " << t.GlobalProcCount << ' ' << t.GlobalProcCapacity << '\n';
  for (int32_t i = 1; i <= t.GlobalProcCount; ++i) {
    o << "GP" << i << ' ' << t.GlobalProcs[i].Name << '|' << t.GlobalProcs[i].ProcIndex << '\n';
  }
  o << "dlls " << t.DllCount << '\n';
  for (int32_t i = 1; i <= t.DllCount; ++i) {
    const DllDeclaration& d = t.DllTable[i];
    o << "D" << i << ' ' << d.EntryName << '|' << d.DeclaringFile << '|' << d.DeclareText << '|'
      << d.LibraryName << '|';
    proc(d.Proc);
  }
  o << "refs " << t.RefCount << ' ' << t.RefCapacity << '\n';
  for (int32_t i = 1; i <= t.RefCount; ++i) {
    const ReferenceRecord& r = t.RefTable[i];
    o << "R" << i << ' ' << r.Procedure << ' ' << int(r.IsLocal) << ' ' << r.Identifier << ' '
      << int(r.IsReference) << '\n';
  }
  o << "keywords " << t.KeywordCount << '\n';
  // The keys are collected and sorted so that the dump does not depend on the order in which the
  // map yields them, which could differ between two equal analyses.
  std::vector<int32_t> files_with_alternatives;
  for (const auto& [file, lines] : t.alternative_headers) files_with_alternatives.push_back(file);
  std::sort(files_with_alternatives.begin(), files_with_alternatives.end());
  for (int32_t file : files_with_alternatives) {
    o << "alternative headers " << file << ' ';
    // at() because the session is const here, and operator[] would insert.
    list(t.alternative_headers.at(file));
    o << '\n';
  }
  // Written in stored order, so two analyses must also agree on the order in which the ReDims were
  // settled.
  for (const AnalysisTables::SettledReDim& r : t.settled_redims) {
    o << "settled " << r.before << ' ' << r.dropped << ' ';
    ident(r.record);
  }
  // Two analyses that hit a limit must have warned about the same tables, not merely hold the same
  // records.
  o << "warnings " << t.local_warning_shown << t.ref_warning_shown << t.proc_warning_shown
    << t.ident_warning_shown << t.global_proc_warning_shown << t.dll_warning_shown << '\n';
  return o.str();
}

// The line of a project file that names the file at place (from 0 among
// its file lines): "Form=", "Module=" or "Class=" in a .VBP, a Basic file
// name in a .MAK.
inline bool IsFileLine(const std::string& project, const std::string& line) {
  // Accepts any file line; a caller that wants a certain one counts the hits. Upper-casing first
  // makes the test ignore case.
  const std::string upper = ToUpper1252(line);
  // In a .VBP the key must open the line, so "IconForm=" is not taken for "Form=". In a .MAK the
  // name must close it.
  if (EqualsNoCase(ExtensionPart(project), "VBP")) {
    return upper.starts_with("FORM=") || upper.starts_with("MODULE=") ||
           upper.starts_with("CLASS=");
  }
  return upper.ends_with(".BAS") || upper.ends_with(".FRM") || upper.ends_with(".CLS");
}

// The project file's lines (without their ends) and back.
inline std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (char c : text) {
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
    } else if (c != '\r') {
      // Dropping every carriage return makes CR LF and plain LF files split alike.
      line += c;
    }
  }
  // Keeps a last line that has no line end. "a\r\n\r\nb" gives "a", "" and "b", while "a\r\n"
  // gives just "a", with no empty line after it.
  if (!line.empty()) lines.push_back(line);
  return lines;
}
// Where two dumps part, with a few lines of each, for a readable failure.
inline std::string FirstDifference(const std::string& a, const std::string& b) {
  if (a == b) return "";
  const std::vector<std::string> x = SplitLines(a), y = SplitLines(b);
  // Stops at the first unequal line or at the end of the shorter dump.
  size_t i = 0;
  while (i < x.size() && i < y.size() && x[i] == y[i]) ++i;
  std::string out = "first difference at line " + std::to_string(i + 1) + ":\n";
  for (size_t k = i; k < i + 3 && k < x.size(); ++k) out += "  full:     " + x[k] + "\n";
  for (size_t k = i; k < i + 3 && k < y.size(); ++k) out += "  restored: " + y[k] + "\n";
  return out;
}

// The last line gets a line end as well, so a project file that went through SplitLines and back
// has CR LF throughout, whatever it had before.
inline std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) text += l + "\r\n";
  return text;
}

// The changes a project goes through between saving and opening, made on
// the text file at place `file` of the project (a middle one).
struct Change {
  // OnlyWhatAChangeTouchesIsAnalysedAgain picks its changes by this text. A name that matches none
  // there applies nothing, so rename both together.
  const char* name;
  // False means that the project offers no place for the change; the test over all fixtures then
  // skips the pair.
  std::function<bool(MemoryFileSystem&, const std::string& project, const std::string& file)> apply;
};

// Given to the files that a change writes. An entry is matched by its file's date, so this must
// differ from the date the fixtures are added with.
inline const DateTime kLater{1997, 1, 2, 3, 4, 5};

// Puts the line behind the first file line, so the new file comes second and the ones after it
// move down a place. In a project of five, the old second to fifth become third to sixth. Without
// a file line the project file is left as it is.
inline bool AddProjectLine(MemoryFileSystem& fs, const std::string& project,
                           const std::string& line) {
  std::vector<std::string> lines = SplitLines(fs.Contents(*fs.Resolve(project)));
  for (size_t i = 0; i < lines.size(); ++i) {
    if (IsFileLine(project, lines[i])) {
      lines.insert(lines.begin() + static_cast<ptrdiff_t>(i) + 1, line);
      fs.AddFile(*fs.Resolve(project), JoinLines(lines), kLater);
      return true;
    }
  }
  return false;
}

// For the sample, the tests expect the first two to leave the saved references valid, and
// "procedure added" and "file removed" to void them, so that no second-pass records are taken.
inline const Change kChanges[] = {
    {"date touched",
     [](MemoryFileSystem& fs, const std::string&, const std::string& file) {
       const std::string path = *fs.Resolve(file);
       // Same bytes under a new date: the entry must be refused for its date alone, while the
       // tables come out as before.
       fs.AddFile(path, fs.Contents(path), kLater);
       return true;
     }},
    {"body edited",
     [](MemoryFileSystem& fs, const std::string&, const std::string& file) {
       const std::string path = *fs.Resolve(file);
       // A comment at the end changes the text but declares nothing, so the second-pass records of
       // the other files stay usable.
       fs.AddFile(path, fs.Contents(path) + "' edited after saving\r\n", kLater);
       return true;
     }},
    {"procedure added",
     [](MemoryFileSystem& fs, const std::string&, const std::string& file) {
       const std::string path = *fs.Resolve(file);
       // A public procedure is visible to other files, so their second-pass records can no longer
       // be taken, though their first-pass records can.
       fs.AddFile(path,
                  fs.Contents(path) +
                      "Public Sub AddedAfterSaving(n As Integer)\r\n  n = n + 1\r\nEnd Sub\r\n",
                  kLater);
       return true;
     }},
    {"file added",
     [](MemoryFileSystem& fs, const std::string& project, const std::string&) {
       // The new file goes beside the project file, so its bare name in the project line is enough
       // to find it.
       const std::string dir = DirectoryPart(*fs.Resolve(project));
       // Brings a global and a DLL declaration, both of which count among the earlier names for
       // the files listed after it, and so can change their first-pass keys.
       fs.AddFile(
           AddBackslash(dir) + "ADDED.BAS",
           "Global gAdded As Integer\r\nDeclare Function GetTickCount Lib \"User\" () As Long\r\n"
           "Sub AddedSub (ByVal count As Integer)\r\n  gAdded = count\r\nEnd Sub\r\n",
           kLater);
       return AddProjectLine(
           fs, project,
           EqualsNoCase(ExtensionPart(project), "VBP") ? "Module=Added; ADDED.BAS" : "ADDED.BAS");
     }},
    {"file removed",
     [](MemoryFileSystem& fs, const std::string& project, const std::string&) {
       std::vector<std::string> lines = SplitLines(fs.Contents(*fs.Resolve(project)));
       int seen = 0;
       for (size_t i = 0; i < lines.size(); ++i) {
         // The count goes up only on file lines, as && skips ++seen on the others. With Form=,
         // Title= and Module= lines in that order, seen is 1 after the first and reaches 2 at the
         // third, which is removed.
         if (IsFileLine(project, lines[i]) && ++seen == 2) {
           // The file itself stays on the disk; just its mention in the project goes.
           lines.erase(lines.begin() + static_cast<ptrdiff_t>(i));
           fs.AddFile(*fs.Resolve(project), JoinLines(lines), kLater);
           return true;
         }
       }
       // With fewer than two file lines nothing is written, so a project never loses its sole
       // file.
       return false;
     }},
};

}  // namespace quillon
