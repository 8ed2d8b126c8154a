// Test support for the second pass and its judgements: a tiny VB project
// (a testdata folder, or files given inline) opened and analysed in memory,
// with look-ups of procedures and identifiers by name.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "analysis/project_opener.h"
#include "analysis/session.h"
#include "analysis/tables.h"
#include "platform/codepage.h"
#include "platform/disk_file_test.h"
#include "platform/memory_file_system.h"
#include "platform/platform.h"
#include "platform/scripted_ui.h"

namespace quillon {

// Lines joined with CR LF, as Visual Basic writes them.
inline std::string VbText(std::initializer_list<std::string_view> lines) {
  std::string out;
  for (std::string_view l : lines) {
    out += l;
    out += "\r\n";
  }
  return out;
}

struct RefsProject {
  MemoryFileSystem fs;
  ScriptedUi ui;
  Platform platform;
  AnalysisObserver observer;
  Session session{platform};

  RefsProject() {
    platform.fs = &fs;
    platform.ui = &ui;
    platform.env.current_dir = "/p";
    platform.env.program_dir = "/prog";
    platform.env.windows_dir = "/win";
    platform.env.system_dir = "/win/system";
    fs.AddFile("/prog/freqkeyw.txt", ReadDiskFile(QUILLON_SOURCE_DIR "/data/freqkeyw.txt"));
    session.observer = &observer;
  }

  // Copies a folder of testdata/ (or of the source tree) to /p.
  void AddFolder(const std::string& folder) {
    const std::filesystem::path dir = std::filesystem::path(QUILLON_SOURCE_DIR) / folder;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
      if (entry.is_regular_file()) {
        fs.AddFile("/p/" + entry.path().filename().string(), ReadDiskFile(entry.path()));
      }
    }
  }
  void Add(const std::string& name, const std::string& text) { fs.AddFile("/p/" + name, text); }
  void Open(const std::string& project) { OpenProject(session, 0, "/p/" + project); }

  // Opens a testdata folder's project and expects a complete run.
  static void Load(RefsProject& p, const std::string& folder, const std::string& project) {
    p.AddFolder("testdata/" + folder);
    p.Open(project);
    ASSERT_EQ(p.session.run.AnalysisPhase, 2) << folder;
    ASSERT_TRUE(p.session.run.Processed_OK) << folder;
  }

  AnalysisTables& T() { return session.tables; }

  int32_t File(std::string_view module) {
    for (int32_t f = 1; f <= session.files.FileCount; ++f) {
      if (EqualsNoCaseTrimmed(session.files[f].ModuleName, module)) return f;
    }
    ADD_FAILURE() << "no module " << module;
    return 0;
  }
  // The first procedure of that name (of file when given), with the
  // property kind when not 0.
  int32_t Proc(std::string_view name, int32_t file = 0, int property = 0) {
    for (int32_t p = 1; p <= T().ProcCount; ++p) {
      const ProcedureRecord& r = T().Procs[p];
      if (EqualsNoCaseTrimmed(r.Name, name) && (file == 0 || r.FileIndex == file) &&
          (property == 0 || r.PropertyKind == property)) {
        return p;
      }
    }
    ADD_FAILURE() << "no procedure " << name;
    return 0;
  }
  IdentifierRecord& Ident(std::string_view name, int32_t file = 0) {
    for (int32_t i = 1; i <= T().IdentCount; ++i) {
      IdentifierRecord& r = T().IdentTable[i];
      if (EqualsNoCaseTrimmed(r.Name, name) && (file == 0 || r.FileIndex == file)) return r;
    }
    ADD_FAILURE() << "no identifier " << name;
    return T().IdentTable[0];
  }
  int32_t IdentIndex(std::string_view name) {
    return static_cast<int32_t>(&Ident(name) - &T().IdentTable[0]);
  }
  IdentifierRecord& Local(std::string_view proc, std::string_view name) {
    const int32_t p = Proc(proc);
    if (p != 0) {
      const ProcedureRecord& r = T().Procs[p];
      for (int32_t i = r.FirstLocal; i >= 1 && i <= r.LastLocal; ++i) {
        if (EqualsNoCaseTrimmed(T().LocalTable[i].Name, name)) return T().LocalTable[i];
      }
    }
    ADD_FAILURE() << "no local " << name << " in " << proc;
    return T().LocalTable[0];
  }
  // "a r" pairs: assignments and references of an identifier.
  static std::pair<int, int> Counts(const IdentifierRecord& r) {
    return {r.Assignments, r.References};
  }
  std::vector<std::string> CalleeNames(std::string_view proc) {
    std::vector<std::string> out;
    const int32_t p = Proc(proc);
    if (p == 0) return out;
    for (int32_t c : T().Procs[p].Callees) out.emplace_back(TrimRight(T().Procs[c].Name));
    return out;
  }
  std::vector<std::string> UsesNames(std::string_view module) {
    std::vector<std::string> out;
    const int32_t f = File(module);
    if (f == 0) return out;
    for (int32_t u : session.files[f].Uses) out.push_back(session.files[u].ModuleName);
    return out;
  }
  std::vector<std::string> UsedByNames(std::string_view module) {
    std::vector<std::string> out;
    const int32_t f = File(module);
    if (f == 0) return out;
    for (int32_t u : session.files[f].UsedBy) out.push_back(session.files[u].ModuleName);
    return out;
  }
};

}  // namespace quillon
