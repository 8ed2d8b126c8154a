// The declaration parser: recognises declarations from a line's first words
// and by simple word splitting; it never evaluates expressions.
#include "analysis/declaration_parser.h"

#include <algorithm>
#include <string>
#include <unordered_set>
#include <vector>

#include "analysis/conditional_branches.h"
#include "analysis/library_files.h"
#include "analysis/line_scanner.h"
#include "analysis/session.h"
#include "analysis/tables.h"
#include "platform/codepage.h"
#include "shell/paths.h"

namespace quillon {

namespace {

std::string LowerTrim(std::string_view text) { return ToLower1252(Trim(text)); }

// Catches the first-pass name index up with the tables: module identifiers
// and DLL declarations appended since the last call are indexed.
FirstPassIndex& CaughtUpIndex(AnalysisTables& t) {
  FirstPassIndex& x = t.first_pass_index;
  if (x.idents_seen > t.IdentCount) x = FirstPassIndex{};
  for (int32_t i = x.idents_seen + 1; i <= t.IdentCount; ++i) {
    const IdentifierRecord& r = t.IdentTable[i];
    if (r.IsGlobal) x.global_names.Add(r.Name, i);
    const size_t file = static_cast<size_t>(std::max(r.FileIndex, 0));
    if (x.file_names.size() <= file) x.file_names.resize(file + 1);
    x.file_names[file].Add(r.Name, i);
  }
  x.idents_seen = t.IdentCount;
  if (x.dlls_seen > t.DllCount) {
    x.public_dlls.clear();
    x.dlls_seen = 0;
  }
  for (int32_t d = x.dlls_seen + 1; d <= t.DllCount; ++d) {
    if (t.DllTable[d].Proc.IsPublic) x.public_dlls.insert(ToLower1252(TrimRight(t.DllTable[d].Proc.Name)));
  }
  x.dlls_seen = t.DllCount;
  return x;
}

// Whether a module identifier of this name belongs to the file or is global.
bool IsModuleOrGlobalName(Session& session, std::string_view name, int32_t file) {
  FirstPassIndex& x = CaughtUpIndex(session.tables);
  const NameKey key(name);
  if (x.global_names.Find(key) != 0) return true;
  const size_t f = static_cast<size_t>(std::max(file, 0));
  return f < x.file_names.size() && x.file_names[f].Find(key) != 0;
}

using Item = DeclaredItem;

// The word NextWord would take (its ending blank, line feed or minus sign
// included) and what it would leave, as views.
void SplitWord(std::string_view text, std::string_view* word, std::string_view* rest) {
  // A plain loop: find_first_of searches its set once for every byte.
  size_t k = 0;
  while (k < text.size() && text[k] != ' ' && text[k] != '\n' && text[k] != '-') ++k;
  if (k == text.size()) {
    *word = text;
    *rest = {};
  } else {
    *word = text.substr(0, k + 1);
    *rest = text.substr(k + 1);
  }
}

// Works on views of the item: a Dim line's items are the first pass's most
// frequent declarations. out is a new item, filled where it stands.
void SplitItemInto(std::string_view text, Item& out) {
  std::string_view item = Trim(text);
  const std::string_view before = item.substr(0, item.find('('));
  std::string_view first, after_first;
  SplitWord(item, &first, &after_first);
  size_t pos = 0;
  if (before.size() < first.size()) {
    out.name = std::string(NextIdentifierAt(before, pos));
    // The first balanced "(...)" group is the bounds; the rest follows it.
    out.bounds = std::string(CutParenthesized(item));
  } else {
    out.name = std::string(NextIdentifierAt(first, pos));
    item = after_first;
  }
  item = Trim(item);
  std::string_view word, rest;
  SplitWord(item, &word, &rest);
  if (EqualsNoCase(Trim(word), "as")) {
    pos = 0;
    out.type = NextTokenAt(rest, pos);
    if (EqualsNoCase(Trim(out.type), "new")) out.type = NextTokenAt(rest, pos);
  }
}

Item SplitItem(std::string_view text) {
  Item out;
  SplitItemInto(text, out);
  return out;
}

// The strings are copied, not moved, out of what a reader may have split on
// another thread: a long one kept by the table would pin the room around it
// in that reader's heap (the procedures' names pinned 25 MB at 1M lines).
void RecordLocal(Session& session, int32_t proc, std::string_view kind, std::string_view name,
                 std::string_view value_or_bounds, std::string_view type, uint8_t passing,
                 ConditionalBranches* branches = nullptr) {
  // An item without a name (a stray "3)" of a bounds list) is no identifier.
  if (name.empty()) return;
  if (branches != nullptr && !branches->Admit(ConditionalBranches::Kind::kLocal, proc, name)) return;
  const AnalysisTables& t = session.tables;
  LocalFacts facts;
  facts.type = type;
  facts.value_or_bounds = value_or_bounds;
  facts.file = (proc >= 1 && proc <= t.ProcCount) ? t.Procs[proc].FileIndex : 0;
  facts.passing = passing;
  facts.is_const = EqualsNoCase(Trim(kind), "const");
  AppendLocal(session, proc, name, facts);
}

// A parameter named like a module-level or global identifier refers to it
// rather than creating a local.
void AddLocal(Session& session, bool dim, int32_t proc, std::string_view kind, const Item& item,
              uint8_t passing, ConditionalBranches* branches = nullptr) {
  if (item.name.empty()) return;
  AnalysisTables& t = session.tables;
  int32_t file = (proc >= 1 && proc <= t.ProcCount) ? t.Procs[proc].FileIndex : 0;
  if (!dim && IsModuleOrGlobalName(session, item.name, file)) return;
  RecordLocal(session, proc, kind, item.name, item.bounds, item.type, passing, branches);
}

// ReDim sizes an array declared elsewhere whenever one is in sight: a local
// of the procedure (a parameter or an earlier Dim), a module-level name of
// the file or a global. Only an array declared nowhere becomes a local; one
// named like a global of a file read later is taken back after the pass.
void AddReDimLocal(Session& session, int32_t proc, std::string_view kind, const Item& item,
                   ConditionalBranches* branches) {
  if (item.name.empty()) return;
  AnalysisTables& t = session.tables;
  if (FindLocal(t, CutText(item.name, kNameWidth), proc) != 0) return;
  int32_t file = (proc >= 1 && proc <= t.ProcCount) ? t.Procs[proc].FileIndex : 0;
  if (IsModuleOrGlobalName(session, item.name, file)) return;
  const int32_t before = t.LocalCount;
  RecordLocal(session, proc, kind, item.name, item.bounds, item.type, 0, branches);
  if (t.LocalCount > before) t.redim_locals.push_back(t.LocalCount);
}

// Works by position so that a header of a megabyte is read in one sweep.
void SplitParameters(std::string_view line, int vb_version, std::vector<SplitParameter>* out) {
  size_t pos = 0;
  std::string token;
  do {
    token = NextTokenAt(line, pos);
  } while (!token.empty() && token != "(");
  if (token.empty()) return;
  while (true) {
    token = NextTokenAt(line, pos);
    if (token.empty() || token == ")") return;
    uint8_t passing = 1;
    while (true) {
      std::string lower = ToLower1252(token);
      if (lower == "byval") {
        passing = 2;
      } else if (lower == "byref") {
        passing = 1;
      } else if (lower != "optional" && lower != "paramarray") {
        break;
      }
      token = NextTokenAt(line, pos);
    }
    if (token.empty() || token == ")") return;
    size_t comma = line.find(',', pos);
    std::string_view rest = line.substr(pos, comma == std::string_view::npos ? line.npos : comma - pos);
    pos = comma == std::string_view::npos ? line.size() : comma + 1;
    // "values() As Variant": NextToken parts the name from its "()". Since
    // 5.0 the two are joined again, so the array keeps its bounds and type.
    const bool array = vb_version >= 5 && !TrimLeft(rest).empty() && TrimLeft(rest).front() == '(';
    out->push_back({passing, SplitItem(token + (array ? std::string(TrimLeft(rest))
                                                      : " " + std::string(rest)))});
  }
}

void AddParameters(Session& session, const std::vector<SplitParameter>& parameters, int32_t proc) {
  for (const SplitParameter& p : parameters) {
    AddLocal(session, false, proc, "Parameter", p.item, p.passing);
  }
}

// Splits a variable list at its commas; a comma inside array bounds belongs
// to the bounds. An item that opens a parenthesis and has not closed it runs
// on to the next comma until it holds a ")", so a three-dimensional array
// keeps all of its bounds.
template <typename Handler>
void SplitDeclarationList(std::string_view text, Handler handle) {
  constexpr size_t npos = std::string_view::npos;
  const size_t n = text.size();
  size_t start = 0;
  while (true) {
    size_t end = text.find(',', start);
    if (end == npos) end = n;
    std::string_view item = text.substr(start, end - start);
    if (item.find('(') != npos && item.find(')') == npos) {
      while (end < n && !Trim(text.substr(end + 1)).empty()) {
        size_t next = text.find(',', end + 1);
        if (next == npos) next = n;
        bool closes = text.substr(end + 1, next - end - 1).find(')') != npos;
        end = next;
        if (closes) break;
      }
    }
    handle(text.substr(start, end - start));
    if (end >= n) return;
    start = end + 1;
    if (TrimRight(text.substr(start)).empty()) return;
  }
}

// Splits a constant list at the commas that stand outside string literals.
// A literal that never closes ends the list: the rest is the last item.
template <typename Handler>
void SplitConstantList(std::string_view text, Handler handle) {
  size_t start = 0;
  while (start < text.size()) {
    size_t p = start;
    bool in_literal = false;
    while (p < text.size()) {
      char c = text[p];
      if (c == '"') {
        in_literal = !in_literal;  // a doubled quote closes and reopens
      } else if (c == ',' && !in_literal) {
        break;
      }
      ++p;
    }
    handle(std::string(Trim(text.substr(start, p - start))));
    if (p >= text.size()) return;
    start = p + 1;
    if (TrimRight(text.substr(start)).empty()) return;
  }
}

// The name and value of one "Name = value" constant item.
void SplitConstant(const std::string& item, std::string* name, std::string* value) {
  std::string copy(Trim(item));
  std::string word = NextWord(copy);
  *name = NextIdentifier(word);
  size_t eq = item.find('=');
  *value = eq == std::string::npos ? std::string() : std::string(Trim(item.substr(eq + 1)));
}

// The new IdentTable index, or 0 when nothing was recorded.
int32_t RecordModuleIdentifier(Session& session, int32_t file, std::string_view kind,
                               std::string_view name, std::string_view value_or_bounds,
                               std::string_view type, ConditionalBranches* branches) {
  if (name.empty()) return 0;
  if (branches != nullptr && !branches->Admit(ConditionalBranches::Kind::kModuleName, 0, name)) {
    return 0;
  }
  int32_t i = AppendModuleIdent(session);
  if (i == 0) return 0;
  IdentifierRecord& r = session.tables.IdentTable[i];
  r.Name = CutText(name, kNameWidth);
  r.TypeName = CutText(type, kNameWidth);
  r.ValueOrBounds = CutText(value_or_bounds, kValueWidth);
  r.FileIndex = file;
  r.OwnIndex = i;
  if (file >= 1 && file <= session.files.FileCount) {
    FileRecord& f = session.files[file];
    if (f.FileIdentCount == 0) f.FirstIdent = i;
    ++f.FileIdentCount;
  }
  std::string k = LowerTrim(kind);
  r.IsGlobal = k == "global" || k == "public" || k == "global const" || k == "public const";
  r.IsConst = k == "const" || k == "private const" || k == "global const" || k == "public const";
  return i;
}

// A declaration ends where its statement ends: at the first ":" outside a
// string literal ("Dim i As Integer: i = 0" declares i As Integer, and
// "Const A = 1: B = 2" gives A the value 1).
std::string_view StatementBefore(std::string_view text) {
  bool in_literal = false;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '"') {
      in_literal = !in_literal;
    } else if (text[i] == ':' && !in_literal) {
      return text.substr(0, i);
    }
  }
  return text;
}

// The same, cut off a copy.
std::string CutStatement(std::string text) {
  text.resize(StatementBefore(text).size());
  return text;
}

// Word k (from 1) of text as NextWord cuts it, trimmed.
std::string WordAt(std::string_view text, int k) {
  std::string copy(text);
  std::string word;
  for (int i = 0; i < k; ++i) {
    if (copy.empty()) return {};
    word = NextWord(copy);
  }
  return std::string(Trim(word));
}

std::string WithoutEnds(std::string_view text) {
  return std::string(text.substr(1, text.size() - 2));
}

}  // namespace

namespace {

// A header of a procedure, of a property procedure when kind is not 0.
void AddProcedureOfKind(Session& session, std::string_view line, int name_word, bool is_public,
                        bool is_function, int32_t file, uint8_t kind,
                        ConditionalBranches* branches,
                        const std::vector<SplitParameter>* parameters,
                        const std::string* name_ahead = nullptr) {
  std::string name = name_ahead != nullptr ? CutText(*name_ahead, kNameWidth)
                                           : CutText(NthIdentifier(line, name_word), kNameWidth);
  if (branches != nullptr) {
    using K = ConditionalBranches::Kind;
    static constexpr K kKinds[] = {K::kProcedure, K::kPropertyGet, K::kPropertyLet,
                                   K::kPropertySet};
    if (!branches->Admit(kKinds[kind <= 3 ? kind : 0], 0, name)) return;
  }
  int32_t p = NewProcedure(session);
  if (p == 0) return;
  ProcedureRecord& r = session.tables.Procs[p];
  r.Name = std::move(name);
  r.IsPublic = is_public;
  r.IsFunction = is_function;
  r.FileIndex = file;
  r.PropertyKind = kind;
  if (parameters != nullptr) {
    AddParameters(session, *parameters, p);
  } else {
    // Kept from header to header: its room is taken once.
    thread_local std::vector<SplitParameter> split;
    split.clear();
    SplitParameters(line, session.project.VBVersion, &split);
    AddParameters(session, split, p);
  }
}

}  // namespace

std::vector<SplitParameter> SplitHeaderParameters(std::string_view line, int vb_version) {
  std::vector<SplitParameter> out;
  SplitParameters(line, vb_version, &out);
  return out;
}

void AddProcedure(Session& session, std::string_view line, int name_word, bool is_public,
                  bool is_function, int32_t file, ConditionalBranches* branches,
                  const std::vector<SplitParameter>* parameters, const std::string* name) {
  AddProcedureOfKind(session, line, name_word, is_public, is_function, file, 0, branches,
                     parameters, name);
}

void ParsePropertyHeader(Session& session, std::string_view line, int32_t file,
                         ConditionalBranches* branches,
                         const std::vector<SplitParameter>* parameters) {
  std::string text(line);
  std::string word = LowerTrim(CutAt(text, " "));
  bool is_public = true;
  int n = 3;
  if (word == "private" || word == "public" || word == "friend") {
    is_public = word != "private";
    word = LowerTrim(CutAt(text, " "));
    n = 4;
  }
  // "Static" may stand before Property like before Sub; it moves the name on.
  if (word == "static") {
    word = LowerTrim(CutAt(text, " "));
    ++n;
  }
  if (word != "property") return;
  std::string kind_word = LowerTrim(CutAt(text, " "));
  uint8_t kind = kind_word == "get" ? 1 : kind_word == "let" ? 2 : kind_word == "set" ? 3 : 0;
  if (kind == 0) return;
  AddProcedureOfKind(session, line, n, is_public, false, file, kind, branches, parameters);
}

namespace {

// SplitLocalDeclaration into out, whose room is kept.
void SplitLocalDeclarationInto(std::string_view line, SplitLocals* out) {
  out->keyword.clear();
  out->items.clear();
  const std::string_view statement = StatementBefore(WithoutComment(line));
  // Tokens are taken by position over the line itself.
  size_t pos = 0;
  std::string keyword = ToLower1252(NextTokenAt(statement, pos));
  std::string_view text = std::string_view(statement).substr(pos);
  if (keyword == "redim") {
    size_t after = 0;
    if (EqualsNoCase(NextTokenAt(text, after), "preserve")) text.remove_prefix(after);
    SplitDeclarationList(text, [&](std::string_view item) { SplitItemInto(item, out->items.emplace_back()); });
  } else if (keyword == "static" || keyword == "dim") {
    // A "Static Sub" header also reaches here; it declares no variable.
    if (keyword == "static") {
      size_t after = 0;
      const std::string next = NextTokenAt(text, after);
      if (EqualsNoCase(next, "sub") || EqualsNoCase(next, "function") ||
          EqualsNoCase(next, "property")) {
        return;
      }
    }
    SplitDeclarationList(text, [&](std::string_view item) { SplitItemInto(item, out->items.emplace_back()); });
  } else if (keyword == "const") {
    SplitConstantList(text, [&](const std::string& item) {
      Item constant;
      SplitConstant(item, &constant.name, &constant.bounds);
      out->items.push_back(std::move(constant));
    });
  } else {
    return;
  }
  out->keyword = std::move(keyword);
}

}  // namespace

SplitLocals SplitLocalDeclaration(std::string_view line) {
  SplitLocals out;
  SplitLocalDeclarationInto(line, &out);
  return out;
}

void ParseLocalDeclaration(Session& session, std::string_view line, int32_t proc,
                           ConditionalBranches* branches, const SplitLocals* split) {
  if (split == nullptr) {
    // Kept from line to line: its room is taken once.
    thread_local SplitLocals own;
    SplitLocalDeclarationInto(line, &own);
    split = &own;
  }
  const std::string& keyword = split->keyword;
  if (keyword == "redim") {
    for (const Item& item : split->items) AddReDimLocal(session, proc, keyword, item, branches);
  } else if (keyword == "const") {
    for (const Item& item : split->items) {
      RecordLocal(session, proc, keyword, item.name, item.bounds, "", 0, branches);
    }
  } else if (!keyword.empty()) {
    for (const Item& item : split->items) AddLocal(session, true, proc, keyword, item, 0, branches);
  }
}

void ParseModuleDeclaration(Session& session, int32_t file, std::string_view line,
                            ConditionalBranches* branches) {
  std::string text = CutStatement(StripComment(line));
  // w2 keeps the separator that ended it, so w2 + text is the rest as written
  // (no blank is doubled inside bounds such as "(1 To 5)").
  std::string w1 = NextWord(text);
  std::string w2 = NextWord(text);
  std::string k1 = LowerTrim(w1);
  std::string k2 = LowerTrim(w2);
  std::string kind;
  bool constants = false;
  bool with_events = false;
  std::string list;
  if (session.project.VBVersion >= 5) {
    // An Event declares no variable; Enum and Type blocks are read by
    // their own lines.
    if (k2 == "event" || k2 == "enum" || k2 == "type") return;
    if (k2 == "withevents" && (k1 == "public" || k1 == "private" || k1 == "dim")) {
      // "Private WithEvents mWorker As CWorker": the variable follows.
      with_events = true;
      w2 = NextWord(text);
      k2 = LowerTrim(w2);
    }
  }
  if (k1 == "global" || k1 == "public" || k1 == "private") {
    if (k2 == "type" || k2 == "declare") return;
    if (k2 == "const") {
      kind = k1 + " const";
      constants = true;
      list = text;
    } else {
      kind = k1;
      list = w2 + text;
    }
  } else if (k1 == "dim") {
    kind = "dim";
    list = k2 == "shared" ? text : w2 + text;
  } else if (k1 == "const") {
    kind = "const";
    constants = true;
    list = w2 + text;
  } else {
    return;
  }
  if (constants) {
    SplitConstantList(list, [&](const std::string& item) {
      std::string name, value;
      SplitConstant(item, &name, &value);
      RecordModuleIdentifier(session, file, kind, name, value, "", branches);
    });
  } else {
    SplitDeclarationList(list, [&](std::string_view text_item) {
      Item item = SplitItem(text_item);
      const int32_t i =
          RecordModuleIdentifier(session, file, kind, item.name, item.bounds, item.type, branches);
      if (i != 0 && with_events) session.tables.IdentTable[i].WithEvents = true;
    });
  }
}

void ParseEnumMember(Session& session, int32_t file, std::string_view line, bool is_public,
                     std::string_view enum_name, std::string* previous,
                     ConditionalBranches* branches) {
  const std::string statement = CutStatement(StripComment(line));
  std::string_view text = Trim(statement);
  if (text.empty()) return;
  if (text.front() == '[') {
    // A bracketed member may hold blanks and any character but "]". The
    // second pass cannot see a bracketed name where it is used, so such a
    // member is not recorded: it would always seem dead. It still counts
    // for the value of the member after it.
    const size_t close = text.find(']');
    if (close != std::string_view::npos) *previous = std::string(text.substr(0, close + 1));
    return;
  }
  size_t pos = 0;
  const std::string name(NextIdentifierAt(text, pos));
  if (name.empty()) return;
  const size_t eq = text.find('=');
  std::string value;
  if (eq != std::string_view::npos) {
    value = std::string(Trim(text.substr(eq + 1)));
  } else {
    value = previous->empty() ? std::string("0") : *previous + " + 1";
  }
  const int32_t i = RecordModuleIdentifier(session, file, is_public ? "public const" : "private const",
                                           name, value, enum_name, branches);
  if (i != 0) session.tables.IdentTable[i].IsEnumMember = true;
  *previous = name;
}

namespace {

// The line from its Declare word on, and the word before it; false when the
// line is no Declare.
bool CutToDeclare(std::string_view line, std::string* text, std::string* first) {
  // Most lines that come here declare a variable ("Public x As Integer"):
  // they are told apart on views of their first two words, copying nothing.
  std::string_view word, rest;
  SplitWord(line, &word, &rest);
  if (!EqualsNoCase(Trim(word), "declare")) {
    std::string_view second, after;
    SplitWord(rest, &second, &after);
    if (!EqualsNoCase(Trim(second), "declare")) return false;
  }
  *text = std::string(line);
  *first = LowerTrim(WordAt(*text, 1));
  if (*first == "declare") return true;
  NextWord(*text);
  // "Public x As Integer" and friends arrive here too; only a Declare counts.
  return LowerTrim(WordAt(*text, 1)) == "declare";
}

// The library of "Declare Sub|Function Name Lib "library"", quotes removed.
std::string LibraryWord(std::string_view text) {
  std::string library = WordAt(text, 5);
  if (library.size() >= 2) library = WithoutEnds(library);
  return library;
}

}  // namespace

std::string DeclaredLibrary(std::string_view line) {
  std::string text, first;
  if (!CutToDeclare(line, &text, &first)) return {};
  return LibraryWord(text);
}

bool ParseDeclare(Session& session, std::string_view line, bool file_is_form,
                  ConditionalBranches* branches) {
  bool is_public = !file_is_form;
  std::string text, first;
  if (!CutToDeclare(line, &text, &first)) return false;
  if (first == "public" || first == "global") is_public = true;
  if (first == "private") is_public = false;
  const bool has_alias = LowerTrim(WordAt(text, 6)) == "alias";
  std::string kind = LowerTrim(WordAt(text, 2));
  bool is_function;
  if (kind == "function") {
    is_function = true;
  } else if (kind == "sub") {
    is_function = false;
  } else {
    return false;
  }
  std::string word3 = WordAt(text, 3);
  std::string name = CutText(NextIdentifier(word3), kNameWidth);
  if (name.empty()) return false;
  AnalysisTables& t = session.tables;
  if (CaughtUpIndex(t).public_dlls.count(ToLower1252(name)) > 0) return false;
  if (branches != nullptr && !branches->Admit(ConditionalBranches::Kind::kDeclare, 0, name)) {
    return false;
  }
  const std::string library = LibraryWord(text);
  // A Declare with too few words names no library: no declaration.
  if (library.empty()) return false;
  int32_t library_file = LibraryFileIndex(session, library);
  std::string alias;
  if (has_alias) {
    alias = WordAt(text, 7);
    if (alias.size() > 2) alias = WithoutEnds(alias);
  }
  int32_t d = AppendDll(session);
  if (d == 0) return false;
  DllDeclaration& dll = t.DllTable[d];
  dll.Proc.Name = name;
  dll.Proc.FileIndex = library_file;
  dll.Proc.IsPublic = is_public;
  dll.Proc.IsFunction = is_function;
  dll.Proc.IsDll = true;
  dll.DeclareText = CutText(line, kDeclareTextWidth);
  dll.LibraryName = library;
  dll.EntryName = CutText(alias.empty() ? name : alias, kNameWidth);
  return true;
}

void SettleReDimLocals(Session& session) {
  AnalysisTables& t = session.tables;
  t.settled_redims.clear();
  if (t.redim_locals.empty()) return;
  std::unordered_set<std::string> globals;
  for (int32_t i = 1; i <= t.IdentCount; ++i) {
    if (t.IdentTable[i].IsGlobal) globals.insert(ToLower1252(TrimRight(t.IdentTable[i].Name)));
  }
  std::vector<bool> drop(static_cast<size_t>(t.LocalCount) + 1, false);
  bool any = false;
  for (int32_t i : t.redim_locals) {
    if (i < 1 || i > t.LocalCount) continue;
    const bool dropped = globals.count(ToLower1252(TrimRight(t.LocalTable[i].Name))) > 0;
    if (dropped) drop[i] = any = true;
    t.settled_redims.push_back({i, dropped, dropped ? t.LocalTable[i] : IdentifierRecord{}});
  }
  t.redim_locals.clear();
  if (any) RemoveLocals(t, drop);
}

}  // namespace quillon
