// The viewer's text reader and link builder over the second pass's lookup.
#include "browse/hypertext_links.h"

#include <memory>

#include "analysis/findings.h"
#include "analysis/line_scanner.h"
#include "analysis/name_lookup.h"
#include "analysis/session.h"
#include "analysis/tables.h"
#include "platform/codepage.h"
#include "platform/file_system.h"
#include "platform/platform.h"
#include "project/line_reader.h"
#include "report/report_names.h"

namespace quillon {

// Reads one procedure's source lines and turns the words that the name lookup can resolve into
// coloured links. BuildLinks passes a visitor to ReadProcedureText; for each line it expands TABs,
// resolves word after word, checks the target, classifies it with KindOf and appends a link.
// Columns count in the expanded text, so "x", a TAB and "y" put y at column 10, and whoever draws
// or hit-tests must expand the same way. The description, place and hit functions work on finished
// links and index the session's tables by their targets.
std::string ExpandTabs(std::string_view line) {
  std::string out;
  out.reserve(line.size());
  for (char c : line) {
    if (c == '\t') {
      out.append(8, ' ');
    } else {
      out += c;
    }
  }
  return out;
}

namespace {

// Tests the table's size as well as its count, so an index that passes can be used on Procs
// directly. Index 0 is no procedure.
bool ValidProc(const Session& session, int32_t proc) {
  return proc >= 1 && proc <= session.tables.ProcCount &&
         static_cast<size_t>(proc) < session.tables.Procs.size();
}

// Where proc's text ends: the text position of the next record of its file
// that starts after it, or -1 (the end of the file). Library procedures
// copied from Declare lines are no text of their own and end nothing.
int64_t TextEnd(const Session& session, int32_t proc) {
  const AnalysisTables& t = session.tables;
  const ProcedureRecord& p = t.Procs[proc];
  for (int32_t n = proc + 1; n <= t.ProcCount; ++n) {
    const ProcedureRecord& next = t.Procs[n];
    // The scan relies on the records of one file standing together: the first record of another
    // file means that nothing follows in this one.
    if (next.FileIndex != p.FileIndex) return -1;
    if (next.IsDll) continue;
    // A record at the same position is passed over; taking it would end the text before its first
    // line.
    if (next.TextPosition > p.TextPosition) return next.TextPosition;
  }
  return -1;
}

}  // namespace

std::string ReadProcedureText(const Session& session, int32_t proc,
                              const std::function<bool(int32_t, std::string_view)>& visit) {
  if (!ValidProc(session, proc)) return {};
  const ProcedureRecord& p = session.tables.Procs[proc];
  if (p.FileIndex < 1 || p.FileIndex > session.files.FileCount) return {};
  const std::string path(Trim(session.files[p.FileIndex].Name));
  std::string error;
  std::unique_ptr<InputFile> file = session.platform.fs->OpenRead(path, &error);
  // An empty return means success, so a failed open without a message needs a text of its own.
  if (!file) return error.empty() ? "Cannot open " + path : error;
  LineReader reader(*file);
  if (p.TextPosition != 0 && !reader.Seek(p.TextPosition)) return "Cannot read " + path;
  const int64_t end = TextEnd(session, proc);
  std::string_view line;
  for (int32_t number = 1; reader.Next(&line); ++number) {
    // The next procedure's first line starts at the end position itself.
    if (end >= 0 && reader.LineStart() >= end) break;
    if (!visit(number, line)) break;
  }
  // Lines read before the failure have already been visited, so a caller can hold partial results
  // together with an error.
  if (reader.Failed()) return "Cannot read " + path;
  return {};
}

namespace {

// What KindOf says of a word before highlighting and options are applied. dead is set whatever the
// options are; BuildLinks decides whether it shows.
struct Found {
  LinkKind kind = LinkKind::kNone;
  uint8_t declared_kind = 0;
  bool dead = false;
};

// One row of the link-kind table: what the lookup's answer is in the text
// shown, and when its target counts as dead.
Found KindOf(const Session& session, const Resolution& r, bool declarations, int32_t file) {
  const AnalysisTables& t = session.tables;
  Found f;
  switch (r.kind) {
    case FoundKind::kNothing:
      return f;
    case FoundKind::kSameFileProc:
      // dead stays false here, so a call within the same file is not struck out.
      f.kind = LinkKind::kModuleCall;
      return f;
    case FoundKind::kOtherFileProc: {
      const ProcedureRecord& p = t.Procs[r.index];
      f.dead = !p.IsLive;
      if (declarations) {
        f.kind = LinkKind::kDeclaredHere;
        f.declared_kind = 1;
      } else {
        f.kind = p.IsDll ? LinkKind::kDllCall : LinkKind::kCrossFileCall;
      }
      return f;
    }
    case FoundKind::kModule:
      f.kind = LinkKind::kModuleName;
      return f;
    case FoundKind::kLocal:
      f.kind = LinkKind::kLocalIdent;
      f.dead = IsDeadIdentifier(t.LocalTable[r.index]);
      return f;
    case FoundKind::kIdent: {
      const IdentifierRecord& ident = t.IdentTable[r.index];
      f.dead = IsDeadIdentifier(ident);
      if (!declarations) {
        f.kind = ident.IsGlobal ? LinkKind::kPublicIdent : LinkKind::kModuleIdent;
      } else if (ident.IsGlobal && ident.FileIndex != file) {
        f.kind = LinkKind::kPublicIdent;
      } else {
        f.kind = LinkKind::kDeclaredHere;
      }
      return f;
    }
  }
  return f;
}

// Must run before KindOf, which indexes the tables unchecked. kNothing passes because an
// unresolved word can still become a highlighted one.
bool ValidTarget(const Session& session, const Resolution& r) {
  const AnalysisTables& t = session.tables;
  switch (r.kind) {
    case FoundKind::kNothing:
      return true;
    case FoundKind::kSameFileProc:
    case FoundKind::kOtherFileProc:
      return r.index >= 1 && r.index <= t.ProcCount;
    case FoundKind::kModule:
      return r.index >= 1 && r.index <= session.files.FileCount;
    case FoundKind::kLocal:
      return r.index >= 1 && static_cast<size_t>(r.index) < t.LocalTable.size();
    case FoundKind::kIdent:
      return r.index >= 1 && r.index <= t.IdentCount;
  }
  return false;
}

}  // namespace

LinkBuild BuildLinks(Session& session, int32_t proc, std::string_view highlight,
                     const HypertextOptions& options) {
  LinkBuild build;
  if (!ValidProc(session, proc)) return build;
  const ProcedureRecord& shown = session.tables.Procs[proc];
  const bool declarations = shown.IsDeclarations;
  const int32_t file = shown.FileIndex;
  const bool strike = options.StrikeOutDead && session.run.AnalysisPhase == 2;
  const HypertextElements& e = options.elements;
  NameLookup lookup(session, proc);
  bool highlighted_before = false;
  build.error = ReadProcedureText(session, proc, [&](int32_t number, std::string_view raw) {
    build.line_count = number;
    const std::string line = ExpandTabs(raw);
    size_t pos = 0;
    while (true) {
      // word is a view into line, which is what makes the pointer subtraction below valid. pos
      // moves past the word, so each continue goes on to the next one.
      std::string_view word = NextIdentifierAt(line, pos);
      if (word.empty()) break;
      const size_t begin = static_cast<size_t>(word.data() - line.data());
      std::string_view token = word;
      int32_t column = static_cast<int32_t>(begin) + 1;
      // With ".Bump" after eight blanks, begin is 8 and column first 9; dropping the period makes
      // it 10, and the lookup gets offset 9, the B.
      if (token.front() == '.') {
        token.remove_prefix(1);
        ++column;
      }
      if (token.empty()) continue;
      // A member's lookup is at its name: the period belongs to what precedes.
      const Resolution r = lookup.WordAt(line, static_cast<size_t>(column) - 1);
      if (!ValidTarget(session, r)) continue;
      const Found found = KindOf(session, r, declarations, file);
      const bool is_highlighted = !highlight.empty() && EqualsNoCase(token, highlight);
      HyperLink link;
      link.kind = found.kind;
      link.declared_kind = found.declared_kind;
      link.target = r.index;
      if (found.kind == LinkKind::kNone) {
        // An unresolved word is dropped unless it is highlighted; then it is kept with target -1
        // for its colour alone.
        if (!is_highlighted) continue;
        link.kind = LinkKind::kHighlighted;
        link.target = -1;
      }
      const bool own_name = (found.kind == LinkKind::kModuleCall ||
                             found.kind == LinkKind::kCrossFileCall) &&
                            r.index == proc;
      // Leaving before the highlight step also keeps the procedure's own name from scrolling the
      // text.
      if (own_name) continue;
      if (is_highlighted && !highlighted_before) {
        highlighted_before = true;
        if (number - 8 > 0) build.top_line = number - 8;
      }
      // Colour and underline can come from different elements. A highlighted public identifier
      // takes its colour from element 7 but its underline from element 4. Names declared here
      // borrow the colour of local identifiers, element 6.
      const int element = is_highlighted ? 7
                          : link.kind == LinkKind::kDeclaredHere
                              ? 6
                              : static_cast<int>(link.kind);
      link.color = e[static_cast<size_t>(element)].Color;
      link.underline = e[static_cast<size_t>(link.kind)].Underline != 0;
      link.strike_out = strike && found.dead;
      link.line = number;
      link.column = column;
      link.token = std::string(token);
      link.length = static_cast<int32_t>(token.size());
      build.links.push_back(std::move(link));
    }
    // Handed over only after its words are resolved, so they are looked up in the state left by
    // the lines before.
    lookup.Line(line);
    return true;
  });
  return build;
}

// Uses link.target unchecked, so the link must have been built from the tables as they are now.
std::string LinkDescription(const Session& session, const HyperLink& link) {
  const AnalysisTables& t = session.tables;
  switch (link.kind) {
    case LinkKind::kModuleCall:
    case LinkKind::kCrossFileCall:
    case LinkKind::kDllCall:
      return ProcKindLabel(t.Procs[link.target]) + " " + link.token;
    case LinkKind::kPublicIdent:
    case LinkKind::kModuleIdent:
      return DeclarationText(t.IdentTable[link.target]);
    case LinkKind::kLocalIdent:
      return DeclarationText(t.LocalTable[link.target]);
    case LinkKind::kNone:
    case LinkKind::kHighlighted:
    case LinkKind::kModuleName:
    case LinkKind::kDeclaredHere:
      return {};
  }
  return {};
}

std::string LinkPlace(const Session& session, const HyperLink& link, int32_t shown_file) {
  const AnalysisTables& t = session.tables;
  switch (link.kind) {
    case LinkKind::kModuleCall:
    case LinkKind::kCrossFileCall:
    case LinkKind::kDllCall: {
      const int32_t file = t.Procs[link.target].FileIndex;
      if (file == shown_file || file < 1) return {};
      return "File: " + FileNameOf(session, file);
    }
    case LinkKind::kPublicIdent:
      return "File: " + FileNameOf(session, t.IdentTable[link.target].FileIndex);
    case LinkKind::kModuleIdent:
      return "module-level";
    case LinkKind::kLocalIdent:
      return "local";
    case LinkKind::kNone:
    case LinkKind::kHighlighted:
    case LinkKind::kModuleName:
    case LinkKind::kDeclaredHere:
      return {};
  }
  return {};
}

int HitTest(const std::vector<HyperLink>& links, int32_t line, int32_t column) {
  for (size_t i = 0; i < links.size(); ++i) {
    const HyperLink& l = links[i];
    // Stopping here relies on the links being in text order.
    if (l.line > line) break;
    // The end column is exclusive: Helper at column 22 with length 6 covers 22 to 27, and 28
    // misses.
    if (l.line < line || column < l.column || column >= l.column + l.length) continue;
    if (l.kind == LinkKind::kHighlighted || l.kind == LinkKind::kModuleName) return -1;
    return static_cast<int>(i);
  }
  return -1;
}

}  // namespace quillon
