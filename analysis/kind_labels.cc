// The texts that name an identifier's or a procedure's kind wherever one is
// listed.
#include <string>

#include "analysis/tables.h"
#include "platform/codepage.h"

namespace quillon {

// Builds the display texts of identifiers and procedures from their records. An identifier's label
// is a scope or parameter prefix followed by its declaration text, which can also be had alone.
// Both procedure texts take their accessor word from one helper, so they agree on what counts as a
// property.
std::string KindLabel(const IdentifierRecord& ident, int vb_version) {
  const bool vb4 = vb_version >= 4;
  std::string kind;
  if (ident.Passing == 1) {
    kind = "Parameter ByRef ";
  } else if (ident.Passing == 2) {
    kind = "Parameter ByVal ";
  } else if (ident.IsConst) {
    if (ident.IsGlobal) {
      kind = vb4 ? "Public Const " : "Global Const ";
    } else {
      kind = vb4 ? "Private Const " : "Const ";
    }
  } else {
    kind = ident.IsGlobal ? (vb4 ? "Public " : "Global ") : "Private ";
  }
  return kind + DeclarationText(ident);
}

std::string DeclarationText(const IdentifierRecord& ident) {
  std::string text(Trim(ident.Name));
  if (ident.IsConst) {
    text += " = ";
    text += Trim(ident.ValueOrBounds);
    return text;
  }
  // Bounds follow the name without a blank: "A", "(1 To 5)" and "Integer" give "A(1 To 5) As
  // Integer".
  text += Trim(ident.ValueOrBounds);
  std::string_view type = Trim(ident.TypeName);
  if (!type.empty()) {
    text += " As ";
    text += type;
  }
  return text;
}

namespace {
const char* PropertyWord(uint8_t kind) {
  switch (kind) {
    case 1: return "Get";
    case 2: return "Let";
    case 3: return "Set";
    // Null marks an ordinary procedure; both callers test for it before appending.
    default: return nullptr;
  }
}
}  // namespace

std::string ProcKindLabel(const ProcedureRecord& proc) {
  std::string label = proc.IsPublic ? "Public" : "Private";
  // The property kind outranks IsFunction, which is read only when there is no accessor word.
  if (const char* word = PropertyWord(proc.PropertyKind)) {
    label += " Property ";
    label += word;
  } else {
    label += proc.IsFunction ? " Function" : " Sub";
  }
  return label;
}

std::string ProcDisplayName(const ProcedureRecord& proc) {
  std::string name(Trim(proc.Name));
  if (const char* word = PropertyWord(proc.PropertyKind)) {
    name += " [Property ";
    name += word;
    name += "]";
  }
  return name;
}

}  // namespace quillon
