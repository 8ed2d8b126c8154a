// The lines of one file's entry after its date line: what the first pass
// left of the file (its file record, controls, procedures, locals as the
// pass left them, module-level identifiers, DLL declarations), then what
// the second pass recorded from it (uses, calls, dependencies, metrics).
// Each part ends in a checksum line; records point at each other by their
// place within the file, or, for what lies in other files, by the table
// index that an unchanged project digest guarantees.
//
// Taking a part is all or nothing: it is read and checked whole first, and
// only then put into the tables, through the same appends the readers use
// so that counts, capacities and indexes come out as reading would make them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "analysis/tables.h"
#include "project/project_data.h"

namespace quillon {

struct Session;
class SavedAnalysisFile;

// The version of the entry lines; an entry of another version is analysed
// from its source.
inline constexpr int kEntryFormat = 2;

// Where a file's records stand in the tables. Procedures, locals, controls,
// module-level identifiers and DLL declarations of one file are contiguous
// runs; counts are 0 when the file has none.
struct FileRecords {
  int32_t first_proc = 0, proc_count = 0;
  int32_t first_local = 0, local_count = 0;
  // False when the tables do not hold the file's records as the readers
  // leave them (nothing can be kept of it then).
  bool consistent = true;
};
FileRecords RecordsOf(const Session& session, int32_t file);

// A local as the first pass left it, before the ReDim locals were settled.
struct FirstPassLocal {
  const IdentifierRecord* record = nullptr;
  int32_t proc = 0;  // table index
  bool redim = false;
};

// What the writer gathered for one file besides the tables.
struct EntrySource {
  uint64_t first_pass_key = 0;
  // The file's locals as the first pass left them.
  std::vector<FirstPassLocal> locals;
  int32_t first_dll = 0, dll_count = 0;  // the DLL declarations of the file
  // The file's run of the reference table; without second_pass no second
  // part is written and the file's second pass runs again.
  int32_t first_ref = 0, ref_count = 0;
  bool second_pass = false;
};

// Appends the entry lines of file. False (nothing appended) when the tables
// do not hold the file as the readers leave it.
bool WriteEntryLines(const Session& session, int32_t file, const EntrySource& source,
                     std::string& out);

// The first-pass part, read and checked.
struct FirstPassPart {
  int64_t length = 0;
  uint64_t key = 0;
  std::string file_fields;  // read into the file record when taken
  std::vector<ControlRecord> controls;
  std::vector<ProcedureRecord> procs;
  struct Local {
    int32_t proc = 0;  // place among the file's procedures
    bool redim = false;
    IdentifierRecord record;
  };
  std::vector<Local> locals;
  std::vector<IdentifierRecord> idents;
  std::vector<DllDeclaration> dlls;
  std::vector<int32_t> alternative_headers;
};

// Reads the first-pass part from where saved stands; false when it is not
// whole and well formed in this version's form.
bool ReadFirstPassPart(SavedAnalysisFile& saved, FirstPassPart* part);
// Puts it into the tables as the first pass over file would; false, with
// nothing changed, when it does not fit the file or the tables.
bool TakeFirstPassPart(Session& session, int32_t file, const FirstPassPart& part);

struct SecondPassPart {
  struct Proc {
    int32_t complexity = 0;  // as counted, before the final step adds 1
    int32_t max_loop_depth = 0;
    std::vector<int32_t> callees;
  };
  std::vector<Proc> procs;
  // Procedure: place among the file's procedures; Identifier of a local:
  // place among the file's locals.
  std::vector<ReferenceRecord> refs;
  // Procedure table indices: those found by name, those handed out.
  std::vector<int32_t> named_members;
  std::vector<int32_t> callbacks;
  std::vector<int32_t> uses;
};

bool ReadSecondPassPart(SavedAnalysisFile& saved, SecondPassPart* part);
bool TakeSecondPassPart(Session& session, int32_t file, const SecondPassPart& part);

}  // namespace quillon
