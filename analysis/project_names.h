// Facts about the names of the whole project that the second pass asks for
// nearly every word, gathered once after the first pass instead of per word:
// where globally callable procedures share a name (a Declare can be private
// to its file), which frequent keywords the project declares as names of its
// own, and the public procedures of forms and classes by name, for a member
// of an object whose class is not known (and the names of controls, whose
// class is known although no table holds it).
#pragma once

#include <cstdint>
#include <vector>

#include "analysis/name_index.h"

namespace quillon {

struct Session;

struct ProjectNames {
  // Per GlobalProcs position: the end (exclusive) of the run of entries
  // with the same name that starts there. Entries are sorted by name, so
  // the run of a found entry starts at it.
  std::vector<int32_t> global_run_end;
  // Frequent keywords that name a procedure or variable of the project
  // ("Sub Load"): such a word is looked up like any other name.
  NameIndex declared_keywords;
  // Public procedures and property procedures of forms and classes by
  // name: members[name] is a slot s, and member_procs[member_begin[s] ..
  // member_begin[s + 1]) are its procedures in table order.
  NameIndex members;
  std::vector<int32_t> member_begin;
  std::vector<int32_t> member_procs;
  // The names of the controls of all forms.
  NameIndex controls;

  // What the facts were gathered over, to notice tables that changed since.
  struct Basis {
    int32_t procs = -1, global_procs = -1, idents = -1, locals = -1, keywords = -1, files = -1;
    int32_t controls = -1;
    const void* proc_data = nullptr;
    const void* global_proc_data = nullptr;
    bool operator==(const Basis&) const = default;
  } basis;
};

// The project's names for the tables as they are now; gathered again only
// when the tables have changed since the last call.
const ProjectNames& CurrentProjectNames(Session& session);

}  // namespace quillon
