// First-pass reading of one source file.
//
// Each physical line is normalised once and only its first bytes are folded
// to lower case: every classification is a prefix test on that short folded
// copy, so a line costs one scan for its end plus a few comparisons, and no
// allocation.
#include "analysis/source_reader.h"

#include <cstring>
#include <string_view>

#include "analysis/declaration_parser.h"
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

// fold() above for n bytes, eight at a time: an ASCII capital gains 0x20,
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
};

// Procedure headers by their beginning, in the order they are tried.
// default_public: how a header without Public or Private counts here.
Header ClassifyHeader(std::string_view low, bool default_public) {
  Header h;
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

}  // namespace

void ReadSourceFile(Session& session, int32_t file_index) {
  SourceFileReader reader(session);
  reader.Read(file_index);
}

void SourceFileReader::Read(int32_t i) {
  Session& s = session_;
  if (i < 1 || i > s.files.FileCount) return;
  {
    FileRecord& file = s.files[i];
    file.IsBasic = IsBasicFile(file.Name);
    if (!file.IsBasic) return;
  }

  std::string error;
  std::unique_ptr<InputFile> input = s.platform.fs->OpenRead(s.files[i].Name, &error);
  std::string head;
  if (input && !ReadHead(*input, &head)) input.reset();

  FileRecord& file = s.files[i];
  file.IsForm = EqualsNoCase(ExtensionPart(file.Name), "FRM");
  FormatSignature signature = DetectFormat(head, file.IsForm);
  file.IsBinary = signature.is_binary;
  file.FormatVersion = signature.format_version;
  if (file.IsForm) file.FormName = signature.form_name;

  std::unique_ptr<LineReader> lines;
  if (input) lines = std::make_unique<LineReader>(*input);
  if (lines && !file.IsBinary && signature.has_version_line) {
    std::string_view version;
    lines->Next(&version);
    if (file.IsForm) {
      file.FormName = ReadFormBlock(*lines, s.files, s.controls, i, s.yield);
    } else if (signature.has_class_block) {
      SkipBlock(*lines);
    }
  }
  // ReadFormBlock may have grown tables; take the record afresh.
  FileRecord& f = s.files[i];
  if (f.FormatVersion < 4) {
    if (f.IsForm) {
      f.ModuleName = f.FormName;
    } else if (!f.IsClass) {
      f.ModuleName = ToUpper1252(FileNamePart(f.Name));
    }
  }
  s.Observer().FileListLineChanged(i, FileListLine(f) + (f.IsBinary ? "\tBinary" : "\tText"));
  if (f.IsBinary) {
    s.Observer().BinaryFilesRed(true);
    f.LineCount = 0;
    return;
  }
  if (!lines) return;  // missing or unreadable: no lines

  ReadAttributes(*lines, &f);
  s.total_source_bytes += input->Length();

  AnalysisTables& t = s.tables;
  const bool is_form = f.IsForm;
  const bool is_class = f.IsClass;
  const bool default_public = !(is_form && s.project.VBVersion == 3);
  const std::string decl_name =
      is_form ? "(declarations of form " + f.FormName + ")" : std::string("(declarations)");

  int32_t line_number = 0;
  int32_t current = 0;      // the procedure record the lines belong to
  int32_t first_own = 0;    // first record this file created
  int64_t comment_start = -1;  // start of the open comment block, -1 when none
  ring_position_ = 0;
  branches_.Reset();
  bool first_line = true;
  char folded[kFoldBytes];
  std::string_view raw;

  while (!s.run.UserBreak && lines->Next(&raw)) {
    const int64_t line_start = lines->LineStart();
    if (first_line) {
      first_line = false;
      int32_t decl = NewProcedure(s);
      if (decl != 0) {
        ProcedureRecord& d = t.Procs[decl];
        d.Name = CutText(decl_name, kNameWidth);
        d.IsDeclarations = true;
        d.FileIndex = i;
        d.TextPosition = line_start;
        d.StartLine = 1;
        s.files[i].FirstProc = decl;
        current = first_own = decl;
      }
    }
    ring_[ring_position_].assign(raw.data(), raw.size() < kRingLineBytes ? raw.size() : kRingLineBytes);
    ++line_number;
    ++s.total_source_lines;

    std::string_view text = NormalizeLine(raw);
    int32_t created = 0;
    if (!text.empty()) {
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
      std::string_view low(folded, n);

      Header h;
      switch (low[0]) {
        case 'p': case 's': case 'f':
          h = ClassifyHeader(low, default_public);
          break;
        default:
          break;
      }
      if (h.is_header) {
        int32_t before = t.ProcCount;
        const int32_t refused = branches_.Refused();
        if (h.is_property) {
          ParsePropertyHeader(s, text, i, &branches_);
        } else {
          AddProcedure(s, text, h.name_word, h.is_public, h.is_function, i, &branches_);
        }
        if (t.ProcCount > before) {
          created = t.ProcCount;
          if (h.is_static) t.Procs[created].IsStatic = true;
        } else if (branches_.Refused() > refused) {
          // Another branch's header of the procedure the lines go on with:
          // the second pass reads it no more than the procedure's own.
          t.alternative_headers[i].push_back(line_number);
        }
      } else if (low[0] == '#') {
        branches_.Directive(low);
      } else if (low[0] == 'd' || low[0] == 'p' || low[0] == 'g' || low[0] == 'o' ||
                 low[0] == 'e' || low[0] == 'c' || low[0] == 's' || low[0] == 'r') {
        if (Has(low, "declare ") || Has(low, "private declare ") || Has(low, "public ") ||
            Has(low, "global declare ")) {
          if (ParseDeclare(s, text, is_form, &branches_)) {
            DllDeclaration& dll = t.DllTable[t.DllCount];
            dll.DeclaringFile = i;
            dll.Proc.StartLine = ring_position_;
            dll.Proc.TextPosition = line_start;
          }
        } else if (Has(low, "option explicit")) {
          s.files[i].OptionExplicit = true;
        } else if (Has(low, "end function") || Has(low, "end sub") || Has(low, "end property")) {
          // End Property closes too: a property procedure followed by another
          // procedure would otherwise keep a line count of 0.
          if (current != 0 && !t.Procs[current].IsDeclarations) {
            ProcedureRecord& p = t.Procs[current];
            p.LineCount = line_number - p.StartLine;
            p.LineCountSet = true;
          }
        }
        // A header line is the procedure's own, never also a declaration.
        if (current != 0 && t.Procs[current].IsDeclarations) {
          if (Has(low, "global ") || Has(low, "const ") || Has(low, "dim ") ||
              Has(low, "public ") || Has(low, "private ")) {
            ParseModuleDeclaration(s, i, text, &branches_);
          } else if (Has(low, "option explicit ")) {
            s.files[i].OptionExplicit = true;
          }
        } else if (current != 0) {
          if (Has(low, "redim ") || Has(low, "static ") || Has(low, "dim ") || Has(low, "const "))
            ParseLocalDeclaration(s, text, current, &branches_);
        }
      }
    }

    if (created != 0) {
      ProcedureRecord& p = t.Procs[created];
      p.StartLine = line_number;
      p.TextPosition = comment_start >= 0 ? comment_start : line_start;
      comment_start = -1;
      if (current != 0 && t.Procs[current].IsDeclarations) {
        ProcedureRecord& d = t.Procs[current];
        d.LineCount = line_number - d.StartLine;
        d.LineCountSet = true;
      }
      if (p.IsPublic && !is_form && !is_class) AddGlobalProc(s, created);
      current = created;
      if (first_own == 0) first_own = created;
    } else if (!text.empty() && text[0] == '\'') {
      if (comment_start < 0) comment_start = line_start;
    } else {
      comment_start = -1;
    }

    GrowProcTableIfNeeded(t);
    ring_position_ = ring_position_ == kRingSize - 1 ? 0 : ring_position_ + 1;
    s.Yield();
  }

  if (first_own != 0 && t.ProcCount >= first_own) {
    ProcedureRecord& last = t.Procs[t.ProcCount];
    if (!last.LineCountSet) {
      last.LineCount = line_number - last.StartLine;
      last.LineCountSet = true;
    }
  }
  s.files[i].LineCount = line_number;
}

}  // namespace quillon
