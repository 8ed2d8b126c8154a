// First-pass reading of one source file.
//
// Each physical line is normalised once and only its first bytes are folded
// to lower case: every classification is a prefix test on that short folded
// copy, so a line costs one scan for its end plus a few comparisons, and no
// allocation.
#include "analysis/source_reader.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "analysis/declaration_parser.h"
#include "analysis/line_scanner.h"
#include "analysis/session.h"
#include "analysis/tables.h"
#include "platform/codepage.h"
#include "platform/file_system.h"
#include "platform/platform.h"
#include "project/form_reader.h"
#include "project/format_signature.h"
#include "project/line_reader.h"
#include "project/project_files.h"
#include "project/source_text.h"
#include "shell/paths.h"

namespace quillon {

namespace {

// The longest classification prefix ("private static function ") fits.
constexpr size_t kFoldBytes = 25;

template <size_t N>
bool Has(std::string_view low, const char (&prefix)[N]) {
  return low.size() >= N - 1 && std::memcmp(low.data(), prefix, N - 1) == 0;
}

// FoldedStart's fold() for n bytes, eight at a time: an ASCII capital gains 0x20,
// every other byte (those above 127 included) stays as it is.
void FoldAsciiLetters(const char* src, char* dst, size_t n) {
  constexpr uint64_t kHigh = 0x8080808080808080ull;
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    uint64_t x;
    std::memcpy(&x, src + i, 8);
    // High bits cleared first so no sum carries into the next byte; bytes
    // that had one are left out of the capitals.
    const uint64_t y = x & ~kHigh;
    const uint64_t upper = (y + 0x3F3F3F3F3F3F3F3Full) & ~(y + 0x2525252525252525ull) & ~x & kHigh;
    x |= upper >> 2;
    std::memcpy(dst + i, &x, 8);
  }
  for (; i < n; ++i) {
    const char c = src[i];
    dst[i] = (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
  }
}

struct Header {
  bool is_header = false;
  bool is_property = false;
  int name_word = 0;
  bool is_public = false;
  bool is_function = false;
  bool is_static = false;
  bool is_friend = false;
};

// Friend procedures (Visual Basic 5.0 and later) are members any module of
// the project may call, though no other program: public here.
Header ClassifyFriendHeader(std::string_view low) {
  Header h;
  if (!Has(low, "friend ")) return h;
  h.is_friend = h.is_public = h.is_header = true;
  h.is_static = Has(low, "friend static ");
  if (Has(low, "friend property ") || Has(low, "friend static property ")) {
    h.is_property = true;
  } else if (Has(low, "friend sub ") || Has(low, "friend function ")) {
    h.name_word = 3;
    h.is_function = Has(low, "friend function ");
  } else if (Has(low, "friend static sub ") || Has(low, "friend static function ")) {
    h.name_word = 4;
    h.is_function = Has(low, "friend static function ");
  } else {
    return Header{};
  }
  return h;
}

// Procedure headers by their beginning, in the order they are tried.
// default_public: how a header without Public or Private counts here.
// friends: Friend headers count (Visual Basic 5.0 and later).
Header ClassifyHeader(std::string_view low, bool default_public, bool friends) {
  Header h;
  if (friends && low[0] == 'f') {
    h = ClassifyFriendHeader(low);
    if (h.is_header) return h;
  }
  auto set = [&](int word, bool is_public, bool is_function, bool is_static) {
    h.is_header = true;
    h.name_word = word;
    h.is_public = is_public;
    h.is_function = is_function;
    h.is_static = is_static;
  };
  if (Has(low, "public property ") || Has(low, "private property ") || Has(low, "property ") ||
      Has(low, "public static property ") || Has(low, "private static property ") ||
      Has(low, "static property ")) {
    h.is_header = h.is_property = true;
    h.is_static = Has(low, "public static ") || Has(low, "private static ") || Has(low, "static ");
  } else if (Has(low, "public sub ")) {
    set(3, true, false, false);
  } else if (Has(low, "public function ")) {
    set(3, true, true, false);
  } else if (Has(low, "public static sub ")) {
    set(4, true, false, true);
  } else if (Has(low, "public static function ")) {
    set(4, true, true, true);
  } else if (Has(low, "private sub ")) {
    set(3, false, false, false);
  } else if (Has(low, "private function ")) {
    set(3, false, true, false);
  } else if (Has(low, "private static sub ")) {
    // The order the editor itself writes; without it such a procedure would
    // be lost and "Static" taken for a variable of the declarations section.
    set(4, false, false, true);
  } else if (Has(low, "private static function ")) {
    set(4, false, true, true);
  } else if (Has(low, "static private sub ")) {
    set(4, false, false, true);
  } else if (Has(low, "static private function ")) {
    set(4, false, true, true);
  } else if (Has(low, "sub ")) {
    set(2, default_public, false, false);
  } else if (Has(low, "function ")) {
    set(2, default_public, true, false);
  } else if (Has(low, "static sub ")) {
    set(3, default_public, false, true);
  } else if (Has(low, "static function ")) {
    set(3, default_public, true, true);
  }
  return h;
}

// Whether ClassifyStatement may act on a line of this folded start, in the
// declarations section or in a procedure: the union of the prefixes it tests.
bool MayBeStatement(std::string_view low) {
  return Has(low, "declare ") || Has(low, "private ") || Has(low, "public ") ||
         Has(low, "global ") || Has(low, "option explicit") || Has(low, "end function") ||
         Has(low, "end sub") || Has(low, "end property") || Has(low, "const ") ||
         Has(low, "dim ") || Has(low, "redim ") || Has(low, "static ");
}

// A prepared file's bytes read as the file itself would be.
class PreparedInput : public InputFile {
 public:
  explicit PreparedInput(std::string_view bytes) : bytes_(bytes) {}
  int64_t Read(char* buffer, int64_t n) override {
    const size_t count = std::min<size_t>(static_cast<size_t>(n), bytes_.size() - position_);
    std::memcpy(buffer, bytes_.data() + position_, count);
    position_ += count;
    return static_cast<int64_t>(count);
  }
  bool Seek(int64_t position) override {
    if (position < 0 || static_cast<size_t>(position) > bytes_.size()) return false;
    position_ = static_cast<size_t>(position);
    return true;
  }
  int64_t Length() override { return static_cast<int64_t>(bytes_.size()); }

 private:
  std::string_view bytes_;
  size_t position_ = 0;
};

struct OpenedFile {
  std::unique_ptr<InputFile> input;  // null: missing or unreadable
  std::unique_ptr<LineReader> lines;
  FormatSignature signature;
};

// Opens the file and tells its format from its first bytes.
OpenedFile OpenAndRecognise(Session& s, int32_t i, const PreparedSource* prepared) {
  OpenedFile o;
  std::string error;
  if (prepared != nullptr) {
    o.input = std::make_unique<PreparedInput>(prepared->bytes);
  } else {
    o.input = s.platform.fs->OpenRead(s.files[i].Name, &error);
  }
  std::string head;
  if (o.input && !ReadHead(*o.input, &head)) o.input.reset();

  FileRecord& file = s.files[i];
  file.WasRead = o.input != nullptr;
  file.IsForm = EqualsNoCase(ExtensionPart(file.Name), "FRM");
  o.signature = DetectFormat(head, file.IsForm || file.Designer != DesignerKind::kNone,
                             s.project.VBVersion);
  file.IsBinary = o.signature.is_binary;
  file.FormatVersion = o.signature.format_version;
  if (file.IsForm) file.FormName = o.signature.form_name;
  // A prepared file's reader takes only the description and attribute
  // lines before the prepared lines go on: a small buffer copies no more.
  if (o.input) {
    o.lines = prepared != nullptr ? std::make_unique<LineReader>(*o.input, 4096)
                                  : std::make_unique<LineReader>(*o.input);
  }
  return o;
}

// The VERSION line and the block after it: a form's description into the
// control table, a class module's header passed over.
void ReadDescription(Session& s, int32_t i, OpenedFile& o) {
  if (!o.lines || s.files[i].IsBinary || !o.signature.has_version_line) return;
  std::string_view version;
  o.lines->Next(&version);
  if (s.files[i].IsForm || s.files[i].Designer != DesignerKind::kNone) {
    std::string form_name = ReadFormBlock(*o.lines, s.files, s.controls, i, s.yield);
    s.files[i].FormName = std::move(form_name);
  } else if (o.signature.has_class_block) {
    SkipBlock(*o.lines);
  }
}

// Files written by version 4.00 are named by their attribute lines instead.
void NameModule(FileRecord& f) {
  if (f.FormatVersion >= 4) return;
  if (f.IsForm) {
    f.ModuleName = f.FormName;
  } else if (!f.IsClass) {
    f.ModuleName = ToUpper1252(FileNamePart(f.Name));
  }
}

// The line's first bytes folded to lower case in folded, as far as any
// classification looks at them.
std::string_view FoldedStart(std::string_view text, char (&folded)[kFoldBytes]) {
  size_t n = text.size() < kFoldBytes ? text.size() : kFoldBytes;
  // Every prefix is ASCII, so lowering ASCII letters alone folds enough:
  // a byte above 127 matches no prefix whatever its case.
  auto fold = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; };
  folded[0] = fold(text[0]);
  // Only these first letters open a line that is classified; any other
  // line (most code lines) needs no more of the folded copy.
  switch (folded[0]) {
    case 'c': case 'd': case 'e': case 'f': case 'g': case 'o': case 'p': case 'r': case 's':
    case '#':
      FoldAsciiLetters(text.data(), folded, n);
      break;
    default:
      n = 1;
      break;
  }
  return std::string_view(folded, n);
}

// The line loop over one file's code: it numbers the lines, moves the
// reader's ring position on, keeps the file's #If blocks, and hands the
// lines that open a procedure or declare something to the parser.
class CodeReader {
 public:
  CodeReader(Session& s, int32_t file, int& ring_position, ConditionalBranches& branches);
  void Run(LineReader& lines, const PreparedSource* prepared);

 private:
  // One physical line, normalised.
  // split: what the file's reader split of the line ahead, or null.
  // marks: the prepared line's marks, or -1 when unknown.
  // low: its folded start as the file's reader folded it, or empty.
  void Line(std::string_view text, int64_t line_start,
            const PreparedSource::Split* split = nullptr, int marks = -1,
            std::string_view low = {});
  // The prepared line lines.Position() starts at, or npos when the
  // prepared lines cannot go on from there.
  static size_t PreparedFrom(LineReader& lines, const PreparedSource& prepared);
  // What Line does with the prepared lines begin..end - 1, all marked plain,
  // once the declarations are open: it creates nothing and reads no text.
  void PlainLines(const std::vector<PreparedSource::Line>& all, size_t begin, size_t end);
  void OpenDeclarations(int64_t line_start);
  // The record the line created, or 0.
  int32_t ClassifyLine(std::string_view text, int64_t line_start, std::string_view prepared_low);
  // Visual Basic 5.0 and later, a line of the declarations section: true
  // when it opened, continued or closed an Enum or Type block or named an
  // interface, which no other classification then sees.
  bool ClassifyModuleBlock(std::string_view text);
  int32_t AddHeader(std::string_view text, const Header& h);
  void ClassifyStatement(std::string_view text, std::string_view low, int64_t line_start);
  void BeginProcedure(int32_t created, int64_t line_start);
  void CloseLastProcedure();

  Session& s_;
  AnalysisTables& t_;
  const int32_t file_;
  int& ring_position_;
  ConditionalBranches& branches_;
  bool is_form_ = false;
  bool is_object_module_ = false;  // form, class, user control, ...: no global procedures
  bool default_public_ = true;  // how a header without Public or Private counts
  bool vb5_ = false;  // a Visual Basic 5.0 or 6.0 project
  // The Enum or Type block of the declarations section the lines stand in.
  enum class Block : uint8_t { kNone, kEnum, kType } block_ = Block::kNone;
  bool enum_public_ = false;
  std::string enum_name_;
  std::string enum_previous_;  // the Enum's member before, as written
  std::string decl_name_;
  int32_t line_number_ = 0;
  bool first_line_ = true;
  int32_t current_ = 0;         // the procedure record the lines belong to
  int32_t first_own_ = 0;       // first record this file created
  int64_t comment_start_ = -1;  // start of the open comment block, -1 when none
  const PreparedSource::Split* split_ = nullptr;  // of the line being read
};

CodeReader::CodeReader(Session& s, int32_t file, int& ring_position,
                       ConditionalBranches& branches)
    : s_(s), t_(s.tables), file_(file), ring_position_(ring_position), branches_(branches) {
  const FileRecord& f = s.files[file];
  is_form_ = f.IsForm;
  is_object_module_ = IsObjectModule(f);
  default_public_ = !(is_form_ && s.project.VBVersion == 3);
  vb5_ = s.project.VBVersion >= 5;
  decl_name_ = is_form_ ? "(declarations of form " + f.FormName + ")" : std::string("(declarations)");
}

size_t CodeReader::PreparedFrom(LineReader& lines, const PreparedSource& prepared) {
  if (lines.Failed()) return std::string_view::npos;
  const int64_t at = lines.Position();
  if (at >= static_cast<int64_t>(prepared.bytes.size())) return prepared.lines.size();
  auto it = std::lower_bound(
      prepared.lines.begin(), prepared.lines.end(), at,
      [](const PreparedSource::Line& l, int64_t offset) { return l.start < offset; });
  if (it == prepared.lines.end() || it->start != at) return std::string_view::npos;
  return static_cast<size_t>(it - prepared.lines.begin());
}

void CodeReader::Run(LineReader& lines, const PreparedSource* prepared) {
  ring_position_ = 0;
  branches_.Reset();
  first_line_ = true;
  const size_t from = prepared != nullptr ? PreparedFrom(lines, *prepared) : std::string_view::npos;
  if (from != std::string_view::npos) {
    const std::vector<PreparedSource::Line>& all = prepared->lines;
    const char* bytes = prepared->bytes.data();
    size_t k = from;
    // Whether the lines are read whatever their marks: the first (it opens
    // the declarations section) and, since 5.0, those of the declarations
    // section. Only a line read in full can change it.
    auto reads_every_line = [&] {
      return first_line_ || (vb5_ && current_ != 0 && t_.Procs[current_].IsDeclarations);
    };
    bool every = reads_every_line();
    for (; k < all.size() && !s_.run.UserBreak; ++k) {
      const PreparedSource::Line& l = all[k];
      if (!every && l.plain_run > 0) {
        const size_t end = std::min(all.size(), k + l.plain_run);
        PlainLines(all, k, end);
        k = end - 1;
        continue;
      }
      const std::string_view raw(bytes + l.start, l.size);
      Line(raw.substr(l.lead, l.text), l.start,
           l.split != 0 ? &prepared->splits[l.split - 1] : nullptr, l.marks,
           std::string_view(prepared->folded.data() + l.folded_at, l.folded_size));
      every = reads_every_line();
    }
  } else {
    std::string_view raw;
    while (!s_.run.UserBreak && lines.Next(&raw)) {
      Line(NormalizeLine(raw), lines.LineStart());
    }
  }
  CloseLastProcedure();
  s_.files[file_].LineCount = line_number_;
}

void CodeReader::Line(std::string_view text, int64_t line_start,
                      const PreparedSource::Split* split, int marks, std::string_view low) {
  split_ = split;
  if (first_line_) {
    first_line_ = false;
    OpenDeclarations(line_start);
  }
  ++line_number_;
  ++s_.total_source_lines;

  const int32_t idents_before = t_.IdentCount, locals_before = t_.LocalCount;
  // A plain line is read only where an Enum or Type block may open or go on.
  const bool plain = marks >= 0 && (marks & PreparedSource::kPlain) != 0 &&
                     !(vb5_ && current_ != 0 && t_.Procs[current_].IsDeclarations);
  const int32_t created = text.empty() || plain ? 0 : ClassifyLine(text, line_start, low);
  // Parameters come with their header line, other identifiers with the
  // declaration that holds them.
  for (int32_t i = idents_before + 1; i <= t_.IdentCount; ++i) {
    t_.IdentTable[i].DeclarationLine = line_number_;
  }
  for (int32_t i = locals_before + 1; i <= t_.LocalCount; ++i) {
    t_.LocalTable[i].DeclarationLine = line_number_;
  }
  if (created != 0) {
    BeginProcedure(created, line_start);
  } else if (marks >= 0 ? (marks & PreparedSource::kComment) != 0
                        : !text.empty() && text[0] == '\'') {
    if (comment_start_ < 0) comment_start_ = line_start;
  } else {
    comment_start_ = -1;
  }

  GrowProcTableIfNeeded(t_);
  ring_position_ = ring_position_ == SourceFileReader::kRingSize - 1 ? 0 : ring_position_ + 1;
  s_.Yield();
}

void CodeReader::PlainLines(const std::vector<PreparedSource::Line>& all, size_t begin,
                            size_t end) {
  // Of the comments, only those that end the run may stand above the next
  // procedure; any other line in the run ends what came before.
  size_t tail = end;
  while (tail > begin && (all[tail - 1].marks & PreparedSource::kComment) != 0) --tail;
  if (tail > begin) comment_start_ = -1;
  if (tail < end && comment_start_ < 0) comment_start_ = all[tail].start;
  const size_t n = end - begin;
  line_number_ += static_cast<int32_t>(n);
  s_.total_source_lines += static_cast<int64_t>(n);
  // The procedure table is as the line before left it and grown after it.
  constexpr size_t kRing = SourceFileReader::kRingSize;
  ring_position_ = static_cast<int>((static_cast<size_t>(ring_position_) + n) % kRing);
  s_.Yield();
}

void CodeReader::OpenDeclarations(int64_t line_start) {
  int32_t decl = NewProcedure(s_);
  if (decl == 0) return;
  ProcedureRecord& d = t_.Procs[decl];
  d.Name = CutText(decl_name_, kNameWidth);
  d.IsDeclarations = true;
  d.FileIndex = file_;
  d.TextPosition = line_start;
  d.StartLine = 1;
  s_.files[file_].FirstProc = decl;
  current_ = first_own_ = decl;
}

int32_t CodeReader::ClassifyLine(std::string_view text, int64_t line_start,
                                 std::string_view prepared_low) {
  if (vb5_ && current_ != 0 && t_.Procs[current_].IsDeclarations && ClassifyModuleBlock(text)) {
    return 0;
  }
  char folded[kFoldBytes];
  const std::string_view low = prepared_low.empty() ? FoldedStart(text, folded) : prepared_low;
  Header h;
  switch (low[0]) {
    case 'p': case 's': case 'f':
      h = ClassifyHeader(low, default_public_, vb5_);
      break;
    default:
      break;
  }
  if (h.is_header) return AddHeader(text, h);
  if (low[0] == '#') {
    branches_.Directive(low);
  } else if (low[0] == 'd' || low[0] == 'p' || low[0] == 'g' || low[0] == 'o' ||
             low[0] == 'e' || low[0] == 'c' || low[0] == 's' || low[0] == 'r') {
    ClassifyStatement(text, low, line_start);
  }
  return 0;
}

bool CodeReader::ClassifyModuleBlock(std::string_view text) {
  // #If blocks inside a Type are common (a field of another width for
  // 16 bits); their directives go to the file's branches as everywhere.
  if (text[0] == '#') return false;
  char folded[kFoldBytes] = {};
  const size_t n = text.size() < kFoldBytes ? text.size() : kFoldBytes;
  FoldAsciiLetters(text.data(), folded, n);
  const std::string_view low(folded, n);
  if (block_ != Block::kNone) {
    if (Has(low, "end enum") || Has(low, "end type")) {
      block_ = Block::kNone;
    } else if (block_ == Block::kEnum && low[0] != '\'' && !Has(low, "rem ")) {
      // An Enum's members are constants of the module, public with a
      // public Enum.
      ParseEnumMember(s_, file_, text, enum_public_, enum_name_, &enum_previous_, &branches_);
    }
    // A Type's fields are members of the type, no variables.
    return true;
  }
  size_t after_scope = 0;
  bool is_public = true;  // an Enum without Public or Private is public
  if (Has(low, "public ")) {
    after_scope = 7;
  } else if (Has(low, "private ")) {
    after_scope = 8;
    is_public = false;
  }
  const std::string_view rest = low.substr(after_scope);
  if (Has(rest, "enum ")) {
    block_ = Block::kEnum;
    enum_public_ = is_public;
    const std::string statement = StripComment(text.substr(after_scope + 5));
    enum_name_ = CutText(Trim(statement), kNameWidth);
    enum_previous_.clear();
    return true;
  }
  if (Has(rest, "type ")) {
    block_ = Block::kType;
    return true;
  }
  if (Has(low, "implements ")) {
    // Procedures named Interface_Member answer the interface's calls; a
    // library's interface (Lib.IFoo) names them by its class alone.
    const std::string statement = StripComment(text.substr(11));
    std::string_view name = Trim(statement);
    const size_t period = name.rfind('.');
    if (period != std::string_view::npos) name.remove_prefix(period + 1);
    if (!name.empty()) s_.files[file_].Implements.emplace_back(name);
    return true;
  }
  return false;
}

int32_t CodeReader::AddHeader(std::string_view text, const Header& h) {
  int32_t before = t_.ProcCount;
  const int32_t refused = branches_.Refused();
  const std::vector<SplitParameter>* parameters =
      split_ != nullptr && split_->has_parameters ? &split_->parameters : nullptr;
  if (h.is_property) {
    ParsePropertyHeader(s_, text, file_, &branches_, parameters);
  } else {
    // The name the file's reader took, when it took it as this header's.
    const std::string* name = split_ != nullptr && split_->has_parameters &&
                                      split_->name_word != 0 && split_->name_word == h.name_word
                                  ? &split_->name
                                  : nullptr;
    AddProcedure(s_, text, h.name_word, h.is_public, h.is_function, file_, &branches_, parameters,
                 name);
  }
  if (t_.ProcCount > before) {
    if (h.is_static) t_.Procs[t_.ProcCount].IsStatic = true;
    if (h.is_friend) t_.Procs[t_.ProcCount].IsFriend = true;
    return t_.ProcCount;
  }
  if (branches_.Refused() > refused) {
    // Another branch's header of the procedure the lines go on with:
    // the second pass reads it no more than the procedure's own.
    t_.alternative_headers[file_].push_back(line_number_);
  }
  return 0;
}

void CodeReader::ClassifyStatement(std::string_view text, std::string_view low,
                                   int64_t line_start) {
  if (Has(low, "declare ") || Has(low, "private declare ") || Has(low, "public ") ||
      Has(low, "global declare ")) {
    if (ParseDeclare(s_, text, is_form_, &branches_)) {
      DllDeclaration& dll = t_.DllTable[t_.DllCount];
      dll.DeclaringFile = file_;
      dll.Proc.StartLine = ring_position_;
      dll.Proc.TextPosition = line_start;
    }
  } else if (Has(low, "option explicit")) {
    s_.files[file_].OptionExplicit = true;
  } else if (Has(low, "end function") || Has(low, "end sub") || Has(low, "end property")) {
    // End Property closes too: a property procedure followed by another
    // procedure would otherwise keep a line count of 0.
    if (current_ != 0 && !t_.Procs[current_].IsDeclarations) {
      ProcedureRecord& p = t_.Procs[current_];
      p.LineCount = line_number_ - p.StartLine;
      p.LineCountSet = true;
    }
  }
  // A header line is the procedure's own, never also a declaration.
  if (current_ != 0 && t_.Procs[current_].IsDeclarations) {
    if (Has(low, "global ") || Has(low, "const ") || Has(low, "dim ") || Has(low, "public ") ||
        Has(low, "private ")) {
      ParseModuleDeclaration(s_, file_, text, &branches_);
    } else if (Has(low, "option explicit ")) {
      s_.files[file_].OptionExplicit = true;
    }
  } else if (current_ != 0) {
    if (Has(low, "redim ") || Has(low, "static ") || Has(low, "dim ") || Has(low, "const ")) {
      ParseLocalDeclaration(s_, text, current_, &branches_,
                            split_ != nullptr && split_->has_locals ? &split_->locals : nullptr);
    }
  }
}

// A new record starts at its header, or at the comment block right before it.
void CodeReader::BeginProcedure(int32_t created, int64_t line_start) {
  ProcedureRecord& p = t_.Procs[created];
  p.StartLine = line_number_;
  p.TextPosition = comment_start_ >= 0 ? comment_start_ : line_start;
  comment_start_ = -1;
  if (current_ != 0 && t_.Procs[current_].IsDeclarations) {
    ProcedureRecord& d = t_.Procs[current_];
    d.LineCount = line_number_ - d.StartLine;
    d.LineCountSet = true;
  }
  if (p.IsPublic && !is_object_module_) AddGlobalProc(s_, created);
  current_ = created;
  if (first_own_ == 0) first_own_ = created;
}

void CodeReader::CloseLastProcedure() {
  if (first_own_ == 0 || t_.ProcCount < first_own_) return;
  ProcedureRecord& last = t_.Procs[t_.ProcCount];
  if (!last.LineCountSet) {
    last.LineCount = line_number_ - last.StartLine;
    last.LineCountSet = true;
  }
}

}  // namespace

void ReadSourceFile(Session& session, int32_t file_index) {
  SourceFileReader reader(session);
  reader.Read(file_index);
}

bool PrepareSource(InputFile& file, PreparedSource* out, int vb_version) {
  InputFile* input = &file;
  out->bytes.clear();
  out->lines.clear();
  out->splits.clear();
  out->folded.clear();
  out->libraries.clear();
  const int64_t length = input->Length();
  if (length < 0 || static_cast<uint64_t>(length) > PreparedSource::kMaxBytes) return false;
  out->bytes.resize(static_cast<size_t>(length));
  size_t got = 0;
  while (got < out->bytes.size()) {
    const int64_t n = input->Read(out->bytes.data() + got, static_cast<int64_t>(out->bytes.size() - got));
    if (n < 0) return false;
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  out->bytes.resize(got);
  if (got == static_cast<size_t>(length)) {
    // A file that grew since its length was asked is read on to its end.
    // What follows is asked for in a buffer of its own: the bytes' room,
    // grown just to find nothing more, would be taken twice for every file.
    char more[4096];
    for (;;) {
      const int64_t n = input->Read(more, sizeof more);
      if (n < 0) return false;
      if (n == 0) break;
      if (out->bytes.size() + static_cast<size_t>(n) > PreparedSource::kMaxBytes) return false;
      out->bytes.append(more, static_cast<size_t>(n));
    }
    got = out->bytes.size();
  }

  // The lines as LineReader gives them: CR LF, LF and a lone CR each end one.
  const char* p = out->bytes.data();
  const size_t n = got;
  out->lines.reserve(n / 24 + 1);
  size_t pos = 0;
  while (pos < n) {
    const size_t start = pos;
    const char* stop = FindLineEnd(p + pos, n - pos);
    size_t length;
    if (stop == nullptr) {
      length = n - pos;
      pos = n;
    } else {
      length = static_cast<size_t>(stop - (p + pos));
      pos += length + 1;
      if (*stop == '\r' && pos < n && p[pos] == '\n') ++pos;
    }
    PreparedSource::Line line;
    line.start = static_cast<uint32_t>(start);
    line.size = static_cast<uint32_t>(std::min(length, LineReader::kMaxLineLength));
    const std::string_view raw(p + start, line.size);
    const std::string_view text = NormalizeLine(raw);
    line.lead = static_cast<uint32_t>(text.data() - raw.data());
    line.text = static_cast<uint32_t>(text.size());
    if (text.empty()) {
      line.marks = PreparedSource::kPlain;
    } else {
      // The tests its turn makes before it parses a header or a local
      // declaration, or fewer: a split left unused costs nothing but time.
      char folded[kFoldBytes];
      const std::string_view low = FoldedStart(text, folded);
      PreparedSource::Split split;
      Header h;
      if (low[0] == 'p' || low[0] == 's' || low[0] == 'f') h = ClassifyHeader(low, true, true);
      const bool header = h.is_header;
      if (low[0] != '#' && !header && !MayBeStatement(low)) {
        line.marks |= PreparedSource::kPlain;
      } else {
        line.folded_size = static_cast<uint8_t>(low.size());
        line.folded_at = static_cast<uint32_t>(out->folded.size());
        out->folded.append(low);
      }
      if (text[0] == '\'') line.marks |= PreparedSource::kComment;
      if (header) {
        split.has_parameters = true;
        split.parameters = SplitHeaderParameters(text, vb_version);
        if (!h.is_property) {
          split.name_word = h.name_word;
          split.name = NthIdentifier(text, h.name_word);
        }
      }
      if (Has(low, "redim ") || Has(low, "static ") || Has(low, "dim ") || Has(low, "const ")) {
        split.has_locals = true;
        split.locals = SplitLocalDeclaration(text);
      }
      if (Has(low, "declare ") || Has(low, "public declare ") || Has(low, "private declare ") ||
          Has(low, "global declare ")) {
        std::string library = DeclaredLibrary(text);
        if (!library.empty() && std::find(out->libraries.begin(), out->libraries.end(),
                                          library) == out->libraries.end()) {
          out->libraries.push_back(std::move(library));
        }
      }
      if (split.has_parameters || split.has_locals) {
        out->splits.push_back(std::move(split));
        line.split = static_cast<uint32_t>(out->splits.size());
      }
    }
    out->lines.push_back(line);
  }
  uint32_t run = 0;
  for (size_t k = out->lines.size(); k-- > 0;) {
    PreparedSource::Line& line = out->lines[k];
    run = (line.marks & PreparedSource::kPlain) != 0 ? run + 1 : 0;
    line.plain_run = run;
  }
  return true;
}

void SourceFileReader::Read(int32_t i, const PreparedSource* prepared) {
  Session& s = session_;
  if (i < 1 || i > s.files.FileCount) return;
  {
    FileRecord& file = s.files[i];
    file.IsBasic = IsBasicFile(file.Name);
    if (!file.IsBasic) return;
  }

  OpenedFile opened = OpenAndRecognise(s, i, prepared);
  ReadDescription(s, i, opened);
  // ReadFormBlock may have grown tables; take the record afresh.
  FileRecord& f = s.files[i];
  NameModule(f);
  s.Observer().FileListLineChanged(i, FileListLine(f) + (f.IsBinary ? "\tBinary" : "\tText"));
  if (f.IsBinary) {
    s.Observer().BinaryFilesRed(true);
    f.LineCount = 0;
    return;
  }
  if (!opened.lines) return;  // missing or unreadable: no lines

  ReadAttributes(*opened.lines, &f);
  if (const int64_t length = opened.input->Length(); length > 0) s.total_source_bytes += length;
  CodeReader(s, i, ring_position_, branches_).Run(*opened.lines, prepared);
}

}  // namespace quillon
