// The second pass: the line loop over one file and the token loop of a line.
//
// A procedure's header line (its number is the next record's StartLine)
// switches to the next procedure. On a declaration line the name each item
// declares is not a use of it; ReDim's array name is an assignment. On a
// procedure's declaration line every other name resolves as usual; in the
// declarations section only the names of array bounds, constant values and
// string lengths do, and Declare lines, options and the like record nothing.
// A line continued from the previous one (which ends in " _") starts no
// statement: a name at its start is read, not assigned.
#include "analysis/reference_pass.h"

#include <cstring>
#include <memory>
#include <string>

#include "analysis/complexity.h"
#include "analysis/line_scanner.h"
#include "analysis/progress.h"
#include "analysis/session.h"
#include "analysis/tables.h"
#include "platform/codepage.h"
#include "platform/file_system.h"
#include "platform/platform.h"
#include "project/form_reader.h"
#include "project/line_reader.h"
#include "project/source_text.h"

namespace quillon {

namespace {

// Records hold names cut to their width, so a longer name in the code (a
// 4.0 project allows 255 characters) is looked up as its record holds it:
// the leading period of a member and the period that follows a qualifier
// stay, the name between them is cut.
std::string_view AsLongRecordName(std::string_view token, std::string* storage);

inline std::string_view AsRecordName(std::string_view token, std::string* storage) {
  // Most words fit whatever their periods.
  return token.size() <= kNameWidth ? token : AsLongRecordName(token, storage);
}

std::string_view AsLongRecordName(std::string_view token, std::string* storage) {
  const size_t lead = !token.empty() && token.front() == '.' ? 1 : 0;
  const size_t trail = token.size() > lead && token.back() == '.' ? 1 : 0;
  if (token.size() - lead - trail <= kNameWidth) return token;
  storage->assign(token.substr(0, lead + kNameWidth));
  if (trail != 0) storage->push_back('.');
  return *storage;
}

bool RestBeginsWithWith(std::string_view rest) {
  size_t i = 0;
  while (i < rest.size() && (rest[i] == ' ' || rest[i] == '\t')) ++i;
  return rest.substr(i).starts_with("with");
}

// The line folded to lower case into out. Words of eight ASCII bytes are
// folded together (an upper-case letter gains 0x20); a word with a byte
// above 127 goes through the code page's table byte by byte.
void LowerInto(std::string_view text, std::string& out) {
  out.resize(text.size());
  const char* src = text.data();
  char* dst = out.data();
  const size_t n = text.size();
  constexpr uint64_t kHigh = 0x8080808080808080ull;
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    uint64_t x;
    std::memcpy(&x, src + i, 8);
    if ((x & kHigh) == 0) {
      // A byte's high bit: at least 'A' in the first sum, past 'Z' in the second.
      const uint64_t upper = (x + 0x3F3F3F3F3F3F3F3Full) & ~(x + 0x2525252525252525ull) & kHigh;
      x |= upper >> 2;
      std::memcpy(dst + i, &x, 8);
    } else {
      for (size_t k = i; k < i + 8; ++k) {
        dst[k] = static_cast<char>(Lower1252(static_cast<unsigned char>(src[k])));
      }
    }
  }
  for (; i < n; ++i) dst[i] = static_cast<char>(Lower1252(static_cast<unsigned char>(src[i])));
}

// Lengths of the words the token loop acts on itself, by first letter.
struct LoopWords {
  uint8_t lengths[256]{};
  constexpr LoopWords() {
    const char* words[] = {"set",  "let",  "with", "end",  "exit",  "select", "then",
                           "case", "do",   "for",  "while", "loop", "next",   "wend"};
    for (const char* w : words) {
      size_t n = 0;
      while (w[n] != 0) ++n;
      lengths[static_cast<unsigned char>(w[0])] |= static_cast<uint8_t>(1u << n);
    }
  }
};

constexpr LoopWords kLoopWords;

// Words of Visual Basic 5.0 and 6.0 after which a name is no use of what
// it names in the tables (RaiseEvent's event), or a string names a member
// (CallByName's second argument, Controls' index).
// AddressOf hands a procedure to a caller outside the program, which fixes
// its parameters.
enum class LateWord : uint8_t { kNone, kRaiseEvent, kCallByName, kControls, kAddressOf };

LateWord LateWordOf(std::string_view token) {
  switch (token.size()) {
    case 8:
      return token == "controls" ? LateWord::kControls : LateWord::kNone;
    case 9:
      return token == ".controls"   ? LateWord::kControls
             : token == "addressof" ? LateWord::kAddressOf
                                    : LateWord::kNone;
    case 10:
      return token == "raiseevent"   ? LateWord::kRaiseEvent
             : token == "callbyname" ? LateWord::kCallByName
                                     : LateWord::kNone;
    default:
      return LateWord::kNone;
  }
}

// The string literal that stands as argument number n (from 1) of the
// argument list rest starts with ("(a, "b")" or " a, "b""), without its
// quotes; empty when that argument is no literal.
std::string_view LiteralArgument(std::string_view rest, int n) {
  size_t i = 0;
  while (i < rest.size() && (rest[i] == ' ' || rest[i] == '\t')) ++i;
  if (i < rest.size() && rest[i] == '(') ++i;
  int depth = 0;
  for (int arg = 1; arg < n; ++i) {
    if (i >= rest.size()) return {};
    const char c = rest[i];
    if (c == '"') {
      const size_t close = rest.find('"', i + 1);
      if (close == std::string_view::npos) return {};
      i = close;
    } else if (c == '(') {
      ++depth;
    } else if (c == ')') {
      if (--depth < 0) return {};
    } else if (c == ',' && depth == 0) {
      ++arg;
    } else if (c == '\'' || c == ':') {
      return {};
    }
  }
  while (i < rest.size() && (rest[i] == ' ' || rest[i] == '\t')) ++i;
  if (i >= rest.size() || rest[i] != '"') return {};
  const size_t close = rest.find('"', i + 1);
  if (close == std::string_view::npos) return {};
  // The whole argument: "cmd" & i names no member.
  size_t after = close + 1;
  while (after < rest.size() && (rest[after] == ' ' || rest[after] == '\t')) ++after;
  if (after < rest.size() && rest[after] != ',' && rest[after] != ')') return {};
  return rest.substr(i + 1, close - i - 1);
}

// False for most names: only a word of a length and first letter that one
// of the loop's own words has needs the comparisons.
bool MayBeLoopWord(std::string_view token) {
  return token.size() < 8 &&
         (kLoopWords.lengths[static_cast<unsigned char>(token[0])] & (1u << token.size())) != 0;
}

}  // namespace

void RunTokenLoop(Resolver& resolver, std::string_view line, LoopCounter* loops,
                  LineProbe* probe) {
  ScanState& scan = resolver.Scan();
  TokenWalker& walker = scan.walker;
  walker.Reset(line);
  resolver.StartLine();
  AnalysisTables& tables = resolver.Tables();
  const bool recording = resolver.Recording();
  const int32_t proc = resolver.Procedure();
  const bool declarations =
      proc >= 1 && proc <= tables.ProcCount && tables.Procs[proc].IsDeclarations;
  const bool vb5 = resolver.Vb5();
  const bool may_yield = resolver.MayYield();

  const bool continued = scan.Continued;
  DeclarationItems& items = scan.items;
  if (!continued) {
    items = declarations ? ModuleDeclaration(line, scan.block) : ProcedureDeclaration(line);
  }
  std::string long_name;

  std::string_view token = walker.Next();
  scan.AtStatementStart = !continued;
  bool first = true;
  // The first word of a statement: never on a continued line.
  bool statement_first = !continued;
  bool exit_flag = false;
  bool callback_next = false;  // the name after AddressOf
  while (!token.empty()) {
    const bool previous_was_exit = exit_flag;
    exit_flag = false;
    bool set_position = false;
    bool member_assignment = false;
    const size_t token_begin = walker.TokenBegin();
    const size_t token_end = walker.Position();
    // A line of a Type or Enum block may open with its item's bracketed
    // name ("[Light Blue] = 3"), which the walker passes over.
    if (!first || continued || (declarations && scan.block != DeclarationBlock::kNone)) {
      items.Gap(walker.Gap());
    }

    // Rem is a reserved word that can only open a comment: what follows it
    // is no code, wherever on the line it stands.
    if (token == "rem") break;

    std::string_view rest = walker.Rest();
    if (!rest.empty() && rest.front() == '.') {
      token = line.substr(token_begin, token.size() + 1);
      walker.Skip(1);
    }
    // A single long line must not freeze the window either.
    if (may_yield) resolver.Yield();

    const UseMode mode = items.Mode(token, statement_first);
    bool used = false;
    const LateWord late = vb5 && token.size() >= 8 && token.size() <= 10 ? LateWordOf(token)
                                                                          : LateWord::kNone;
    if (late == LateWord::kRaiseEvent) {
      // The event belongs to no table; its arguments are read as usual.
      walker.Next();
    } else if (late == LateWord::kAddressOf) {
      callback_next = true;
    } else if (late != LateWord::kNone) {
      const std::string_view literal =
          LiteralArgument(walker.Rest(), late == LateWord::kCallByName ? 2 : 1);
      if (recording && !literal.empty()) resolver.UseNamedMember(literal);
      member_assignment = resolver.UseName(AsRecordName(token, &long_name),
                                          recording ? mode : UseMode::kNormal);
      used = true;
    } else if (!MayBeLoopWord(token)) {
      member_assignment = resolver.UseName(AsRecordName(token, &long_name),
                                          recording ? mode : UseMode::kNormal);
      used = true;
    } else if (token == "set" || token == "let") {
      set_position = scan.AtStatementStart;
    } else if (token == "with") {
      resolver.PushWithMarker();
    } else if (token == "end") {
      if (RestBeginsWithWith(walker.Rest())) {
        walker.SkipBlanks();
        walker.Next();
        resolver.EndWith();
      }
    } else if (token == "exit") {
      exit_flag = true;
    } else if (IsCountedToken(token)) {
      if (loops != nullptr && loops->counts != nullptr) {
        CountToken(*loops->counts, *loops, token, first, previous_was_exit,
                   token == "select" ? walker.Peek() : std::string_view());
      }
      if (token == "for") set_position = scan.AtStatementStart;
    } else {
      member_assignment = resolver.UseName(AsRecordName(token, &long_name),
                                          recording ? mode : UseMode::kNormal);
      used = true;
    }

    if (callback_next && used && token.back() != '.') {
      callback_next = false;
      const Resolution& r = resolver.Last();
      if (recording && (r.kind == FoundKind::kOtherFileProc || r.kind == FoundKind::kSameFileProc)) {
        resolver.MarkCallback(r.index);
      }
    }

    if (probe != nullptr && token_begin <= probe->column && probe->column < token_end) {
      probe->hit = true;
      if (used) probe->result = resolver.Last();
      return;
    }

    token = walker.Next();
    scan.AtStatementStart = set_position || member_assignment;
    first = false;
    statement_first = false;
  }
  // What follows the last word (", _") belongs to a statement that runs on.
  if (token.empty()) items.Gap(walker.Gap());
  resolver.EndLine();
}

namespace {

// Visual Basic 5.0 and later: the default values of a header's Optional
// parameters ("Optional n As Long = MAX_ITEMS") read constants, each a
// short expression of the new procedure that starts no statement.
void ReadDefaultValues(Resolver& resolver, std::string_view header, std::string& lowered) {
  LowerInto(header, lowered);
  const std::string_view line = lowered;
  size_t i = line.find('(');
  if (i == std::string_view::npos) return;
  int depth = 0;
  for (; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '"') {
      const size_t close = line.find('"', i + 1);
      if (close == std::string_view::npos) return;
      i = close;
    } else if (c == '\'') {
      return;
    } else if (c == '(') {
      ++depth;
    } else if (c == ')') {
      if (--depth <= 0) return;
    } else if (c == '=' && depth == 1) {
      // The value runs to the comma or parenthesis that ends the parameter.
      size_t end = i + 1;
      int inner = 0;
      for (; end < line.size(); ++end) {
        const char e = line[end];
        if (e == '"') {
          const size_t close = line.find('"', end + 1);
          if (close == std::string_view::npos) break;
          end = close;
        } else if (e == '(') {
          ++inner;
        } else if (e == ')') {
          if (inner-- == 0) break;
        } else if (e == ',' && inner == 0) {
          break;
        }
      }
      resolver.Scan().Continued = true;
      resolver.Scan().items = DeclarationItems{};
      RunTokenLoop(resolver, line.substr(i + 1, end - i - 1), nullptr, nullptr);
      i = end - 1;
    }
  }
}

bool IsAttributeLine(std::string_view text) {
  return text.size() > 10 && (text[0] == 'a' || text[0] == 'A') &&
         EqualsNoCase(text.substr(0, 10), "attribute ");
}

}  // namespace

void ReferencePass(Session& session, int32_t file) {
  SecondPassRecords records;
  ReadReferences(session, file, records, true);
  if (records.gauge_bytes > 0) Gauge_ADD(session, records.gauge_bytes);
  MergeSecondPassRecords(session, records);
}

void ReadReferences(Session& session, int32_t file, SecondPassRecords& records, bool may_yield) {
  BeginSecondPassRecords(session, file, records);
  if (file < 1 || file > session.files.FileCount || session.platform.fs == nullptr) return;
  {
    const FileRecord& f = session.files[file];
    if (!f.IsBasic || f.IsBinary) return;
    if (f.FirstProc < 1 || f.FirstProc > session.tables.ProcCount) return;
  }
  std::string error;
  std::unique_ptr<InputFile> input = session.platform.fs->OpenRead(session.files[file].Name, &error);
  if (!input) return;
  const int64_t length = input->Length();
  LineReader reader(*input);
  SkipHeader(session.files[file], reader);

  AnalysisTables& t = session.tables;
  RunState& run = session.run;
  int64_t gauge_done = 0;
  // On the interface's thread the gauge moves in steps of about a
  // two-hundredth of the whole run; elsewhere it moves when the file is merged.
  const int64_t gauge_step = std::max<int64_t>(64 * 1024, run.Gauge_MAX / 200);
  auto advance_gauge = [&](bool final_step) {
    const int64_t read = final_step ? std::max(length, reader.Position()) : reader.Position();
    if (!may_yield) {
      if (final_step) records.gauge_bytes = read;
      return;
    }
    if (read - gauge_done >= (final_step ? 1 : gauge_step)) {
      Gauge_ADD(session, read - gauge_done);
      gauge_done = read;
    }
  };

  // The declarations section comes first; its lines are read for the names
  // its declarations use, up to the first procedure's header line.
  int32_t p = session.files[file].FirstProc;
  Resolver resolver(session, file, true);
  resolver.RecordInto(&records, may_yield);
  resolver.Begin(p);

  auto next_start = [&](int32_t proc) -> int32_t {
    if (proc + 1 <= t.ProcCount && t.Procs[proc + 1].FileIndex == file) {
      return t.Procs[proc + 1].StartLine;
    }
    return -1;
  };
  int32_t next = next_start(p);
  // A header that another #If branch of its procedure holds is a header
  // line too: it records nothing.
  const auto alternatives = t.alternative_headers.find(file);
  const std::vector<int32_t>* alternative =
      alternatives == t.alternative_headers.end() ? nullptr : &alternatives->second;
  size_t next_alternative = 0;
  auto is_alternative_header = [&](int32_t line) {
    if (alternative == nullptr) return false;
    while (next_alternative < alternative->size() && (*alternative)[next_alternative] < line) {
      ++next_alternative;
    }
    return next_alternative < alternative->size() && (*alternative)[next_alternative] == line;
  };
  LoopCounter loops;
  std::string lowered;
  int32_t line_number = 0;
  bool continues = false;  // the line read last ends in " _"
  std::string_view raw;

  const bool vb5 = session.project.VBVersion >= 5;
  while (!run.UserBreak && reader.Next(&raw)) {
    ++line_number;
    std::string_view text = NormalizeLine(raw);
    if (!text.empty() && text.front() != '\'') {
      if (line_number == next) {
        ++p;
        resolver.EnterProcedure(p);
        next = next_start(p);
        loops.depth = 0;
        loops.counts = &records.counts[static_cast<size_t>(p - records.first_proc)];
        if (vb5 && text.find('=') != std::string_view::npos) ReadDefaultValues(resolver, text, lowered);
      } else if (vb5 && IsAttributeLine(text)) {
        // Attribute lines of a procedure or variable (VB_UserMemId,
        // VB_VarHelpID) describe it; they use nothing.
      } else if (!is_alternative_header(line_number)) {
        LowerInto(text, lowered);
        resolver.Scan().Continued = continues;
        RunTokenLoop(resolver, lowered, t.Procs[p].IsDeclarations ? nullptr : &loops, nullptr);
      }
    }
    // Asked only of the rare line whose last byte can end a continuation.
    continues = !text.empty() && (text.back() == '_' || text.back() == '\t') &&
                ContinuesOnNextLine(text);
    advance_gauge(false);
    if (may_yield) session.Yield();
  }
  if (run.UserBreak) {
    if (!may_yield) {
      records.gauge_bytes = reader.Position();
    } else if (reader.Position() > gauge_done) {
      Gauge_ADD(session, reader.Position() - gauge_done);
    }
  } else {
    advance_gauge(true);
  }
}

}  // namespace quillon
