// One hash table per scope of the second pass: every name a scope knows,
// with everything it can stand for there, so that a word costs one lookup
// per scope asked instead of one per table (keywords, globals, globally
// callable procedures, module names; a file's identifiers and procedures).
// Each entry holds what the table lookups give for its name, gathered with
// those very lookups once the tables are complete.
#pragma once

#include <cstdint>
#include <vector>

#include "analysis/name_index.h"

namespace quillon {

struct Session;

struct ScopeNames {
  // What the project's tables give for a name, whichever scope asks.
  struct Global {
    bool keyword = false;    // IsFrequentKeyword
    int32_t ident = 0;       // FindGlobal
    int32_t proc_entry = 0;  // FindGlobalProcEntry
    int32_t module = 0;      // the first file whose module has the name
  };
  // A file's module scope: its first module-level identifier of the name
  // and its procedures of the name.
  struct Member {
    int32_t ident = 0;
    int32_t first = 0;      // first procedure of the name (declarations left out)
    int32_t first_get = 0;  // first Property Get of the name
    int32_t first_let = 0;  // first Property Let or Set of the name
  };
  struct Module {
    int32_t first = 0, last = -1;  // procedure range without the declarations section
    NameIndex index;               // -> position in members, from 1
    std::vector<Member> members{1};
    const Member* Find(const NameKey& key) const {
      const int32_t i = index.Find(key);
      return i == 0 ? nullptr : &members[static_cast<size_t>(i)];
    }
  };

  NameIndex global_index;  // -> position in globals, from 1
  std::vector<Global> globals{1};
  std::vector<Module> modules;  // by file; entry 0 unused

  const Global* FindGlobal(const NameKey& key) const {
    const int32_t i = global_index.Find(key);
    return i == 0 ? nullptr : &globals[static_cast<size_t>(i)];
  }
  // The module scope of file; an empty one for a file out of the table.
  const Module& ModuleOf(int32_t file) const {
    static const Module kNone;
    return file >= 1 && static_cast<size_t>(file) < modules.size()
               ? modules[static_cast<size_t>(file)]
               : kNone;
  }

  // What the tables were gathered over, to notice tables that changed since.
  struct Basis {
    int32_t procs = -1, idents = -1, files = -1, global_procs = -1, sorted_globals = -1;
    int32_t keywords = -1, sorted_built = -1, global_procs_built = -1, keywords_built = -1;
    const void* proc_data = nullptr;
    const void* ident_data = nullptr;
    const void* file_data = nullptr;
    const void* global_proc_data = nullptr;
    const void* sorted_data = nullptr;
    bool operator==(const Basis&) const = default;
  } basis;
};

// The scope tables for the tables as they are now; gathered again only when
// the tables have changed since the last call.
const ScopeNames& CurrentScopeNames(Session& session);

}  // namespace quillon
