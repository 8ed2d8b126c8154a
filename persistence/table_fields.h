// Every field of the table records and its part in a saved analysis, one
// list per record: the writer writes the kept fields of an entry in this
// order, the reader reads them back in it, and the project digest hashes
// the fields other files see. A new field of a table is one new line here;
// give it kKept when the first pass fills it from the file alone, kSeen when
// the second pass of another file may read it, and io.Rebuilt otherwise
// (a link the appends set again, or a result of a later step).
//
// Io is FieldWriter, FieldReader or FieldDigest (record_text.h); R is the
// record, const for the writer and the digest.
#pragma once

#include "analysis/tables.h"
#include "persistence/record_text.h"
#include "project/project_data.h"

namespace quillon {

constexpr Range kOffset{0, INT64_MAX};

template <typename Io, typename R>
void FileFields(Io& io, R& f) {
  io.Text(kSeen, f.Name, kUncutTextBytes);  // the project reader's
  io.Field(kSeen, f.FirstProc);             // set by the procedure appends
  io.Rebuilt(f.UsedBy);                     // second pass
  io.Rebuilt(f.Uses);                       // second pass
  io.Field(kKept | kSeen, f.IsBasic);
  io.Field(kSeen, f.IsDeclaredLibrary);  // set by the Declare that names it
  io.Field(kKept | kSeen, f.IsForm);
  io.Field(kSeen, f.IsClass);  // the project reader's
  io.Field(kSeen, f.Designer);  // the project reader's
  io.Field(kKept | kSeen, f.IsExposed);
  io.Texts(kKept | kSeen, f.Implements, kUncutTextBytes);
  io.Rebuilt(f.NamedMembers);  // second pass
  io.Rebuilt(f.Callbacks);     // second pass
  io.Field(kSeen, f.FirstControl);
  io.Field(kSeen, f.LastControl);
  io.Field(kKept, f.OptionExplicit);
  io.Field(kKept, f.MinButton);
  io.Field(kKept, f.IsMDIChild);
  io.Field(kKept, f.IsMDIForm);
  io.Text(kKept, f.FormName, kUncutTextBytes);
  io.Text(kKept | kSeen, f.ModuleName, kUncutTextBytes);
  io.Field(kKept | kSeen, f.IsBinary);
  io.Field(kKept, f.FormatVersion);
  io.Field(kSeen, f.FirstIdent);
  io.Field(kSeen, f.FileIdentCount);
  io.Rebuilt(f.Unchanged);
  io.Field(kKept, f.LineCount);
  io.Field(kKept | kSeen, f.WasRead);
  io.Field(kSeen, f.Found);  // the facts looked up when the file was added
  io.Rebuilt(f.Length);
  io.Rebuilt(f.Modified);
  io.Rebuilt(f.DateText);
  io.Rebuilt(f.SizeText);
}

template <typename Io, typename R>
void ControlFields(Io& io, R& c) {
  io.Text(kKept | kSeen, c.Name, kNameWidth);
  io.Text(kKept, c.DisplayName, kDisplayNameWidth);
  io.Text(kKept | kSeen, c.TypeName, kNameWidth);
  io.Field(kKept, c.Index, kSigned);
  io.Field(kKept, c.IsArray);
  io.Field(kKept, c.Level);
  io.Text(kKept, c.PictureFile, kPictureFileWidth);
  io.Field(kKept, c.PictureOffset, kOffset);
  io.Text(kKept, c.PictureProperty, kPicturePropertyWidth);
}

template <typename Io, typename R>
void ProcedureFields(Io& io, R& p) {
  io.Text(kKept | kSeen, p.Name, kNameWidth);
  io.Field(kKept, p.StartLine);
  io.Field(kKept, p.TextPosition, kOffset);
  io.Field(kKept, p.LineCount);
  io.Field(kKept, p.LineCountSet);
  io.Field(kSeen, p.FileIndex);  // the entry's file, or a Declare's library
  io.Field(kKept | kSeen, p.IsPublic);
  io.Field(kKept | kSeen, p.IsFunction);
  io.Field(kKept | kSeen, p.IsDeclarations);
  io.Field(kKept | kSeen, p.IsDll);
  io.Field(kKept | kSeen, p.PropertyKind, Range{0, 3});
  io.Field(kKept | kSeen, p.IsStatic);
  io.Field(kKept | kSeen, p.IsFriend);
  io.Rebuilt(p.InInterface);  // the second pass of any file, and liveness
  io.Field(kSeen, p.DllIndex);  // set by the DLL step
  io.Rebuilt(p.Callees);        // second pass
  io.Rebuilt(p.FirstLocal);     // set by the local appends
  io.Rebuilt(p.LastLocal);
  io.Rebuilt(p.Complexity);  // second pass
  io.Rebuilt(p.MaxLoopDepth);
  io.Rebuilt(p.IsLive);  // liveness
  io.Rebuilt(p.UsedInBinaryFile);
}

// Module-level identifiers and locals alike.
template <typename Io, typename R>
void IdentifierFields(Io& io, R& r) {
  io.Text(kKept | kSeen, r.Name, kNameWidth);
  io.Text(kKept, r.TypeName, kNameWidth);
  io.Field(kSeen, r.TypeFile);  // set between the passes
  io.Field(kSeen, r.TypeIsModule, Range{0, 1});
  io.Field(kKept | kSeen, r.IsConst);
  io.Field(kKept | kSeen, r.IsGlobal);
  io.Text(kKept, r.ValueOrBounds, kValueWidth);
  io.Field(kSeen, r.FileIndex);  // the entry's file
  io.Field(kSeen, r.ProcIndex);  // locals: their procedure
  io.Field(kKept | kSeen, r.Passing, Range{0, 2});
  io.Field(kKept | kSeen, r.WithEvents);
  io.Field(kKept | kSeen, r.IsEnumMember);
  io.Field(kKept, r.DeclarationLine);  // where SARIF points
  io.Rebuilt(r.InInterface);  // the second pass of any file, and liveness
  io.Rebuilt(r.Assignments);  // second pass
  io.Rebuilt(r.References);
  io.Field(kSeen, r.OwnIndex);  // set by the append
  io.Rebuilt(r.UsedInBinaryFile);
}

template <typename Io, typename R>
void DllFields(Io& io, R& d) {
  io.Text(kKept, d.EntryName, kNameWidth);
  ProcedureFields(io, d.Proc);
  io.Field(kSeen, d.DeclaringFile);  // the entry's file
  io.Text(kKept, d.DeclareText, kDeclareTextWidth);
  // Searched again when the records are taken, as the Declare would be.
  io.Text(kKept, d.LibraryName, kUncutTextBytes);
}

}  // namespace quillon
