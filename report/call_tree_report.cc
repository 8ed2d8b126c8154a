// Call tree reports. The walk keeps its own stack rather than recursing, so
// a long chain of calls cannot exhaust the program's stack; the on-path
// marks stop cycles, and a procedure reached along two paths is expanded on
// each of them.
//
// Expanding every path grows with the number of paths, which in a large
// project with shared callees is beyond any disk. So each report first walks
// its tree counting lines, without writing, and stops counting at the bound;
// a tree that passes it is written in the compact form, where a procedure
// already expanded earlier in the report is written once more, marked, and
// not expanded again. Its size then grows with the callee lists, not with
// the paths.
#include "report/call_tree_report.h"

#include <vector>

#include "analysis/session.h"
#include "platform/codepage.h"
#include "platform/platform.h"
#include "platform/ui.h"
#include "report/output_writer.h"
#include "report/report_names.h"

namespace quillon {

namespace {

constexpr const char* kNotEnded = "The analysis has not ended yet... Please be patient!";

enum class TreeForm {
  kCount,    // write nothing; count lines until the bound is passed
  kFull,     // every path expanded
  kCompact,  // every procedure expanded once
};

class TreeWriter {
 public:
  TreeWriter(Session& session, OutputWriter& out, TreeForm form, int64_t line_bound = 0)
      : session_(session), out_(out), form_(form), line_bound_(line_bound),
        on_path_(static_cast<size_t>(session.tables.ProcCount) + 1, false) {
    if (form_ == TreeForm::kCompact) expanded_.assign(on_path_.size(), false);
  }

  // Counting only: whether the lines so far passed the bound.
  bool passed_bound() const { return form_ == TreeForm::kCount && lines_ > line_bound_; }

  void Line(const std::string& text) {
    if (form_ == TreeForm::kCount) {
      ++lines_;
    } else {
      out_.OutLine(text);
    }
  }

  void Tree(int32_t root, int32_t parent) {
    struct Frame {
      int32_t proc;
      int level;
      size_t next;
    };
    std::vector<Frame> stack;
    auto visit = [&](int32_t i, int level, int32_t from) {
      const ProcedureRecord& p = session_.tables.Procs[i];
      if (p.IsDeclarations) return;
      const bool recursive = on_path_[i];
      const bool shown_above = !recursive && ExpandedAbove(i);
      WriteNode(i, level, from, shown_above);
      if (recursive || shown_above) return;
      if (form_ == TreeForm::kCompact && HasChildLines(i)) expanded_[i] = true;
      on_path_[i] = true;
      stack.push_back({i, level, 0});
    };
    if (!Valid(root) || Done()) return;
    visit(root, 0, parent);
    // A tree that reaches a procedure along many paths can be far larger
    // than anything a full display would still take: once the writer has
    // cut the report, the rest of the walk would write nothing.
    while (!stack.empty()) {
      if (Done()) {
        for (const Frame& f : stack) on_path_[f.proc] = false;
        return;
      }
      Frame& top = stack.back();
      const std::vector<int32_t>& callees = session_.tables.Procs[top.proc].Callees;
      if (top.next < callees.size()) {
        int32_t c = callees[top.next++];
        int32_t from = top.proc;
        int level = top.level + 1;
        if (Valid(c)) visit(c, level, from);  // may reallocate the stack
      } else {
        on_path_[top.proc] = false;
        stack.pop_back();
      }
    }
  }

 private:
  bool Valid(int32_t i) const { return i >= 1 && i <= session_.tables.ProcCount; }
  bool Done() const { return passed_bound() || (form_ != TreeForm::kCount && out_.truncated()); }

  bool ExpandedAbove(int32_t i) const {
    return form_ == TreeForm::kCompact && expanded_[i];
  }

  // A procedure without callee lines hides nothing when written again: it
  // carries no mark.
  bool HasChildLines(int32_t i) const {
    const AnalysisTables& t = session_.tables;
    for (int32_t c : t.Procs[i].Callees) {
      if (Valid(c) && !t.Procs[c].IsDeclarations) return true;
    }
    return false;
  }

  void WriteNode(int32_t i, int level, int32_t parent, bool shown_above) {
    if (form_ == TreeForm::kCount) {
      ++lines_;
      return;
    }
    const AnalysisTables& t = session_.tables;
    std::string line = CallTreePrefix(level);
    line += Trim(t.Procs[i].Name);
    if (on_path_[i]) line += " <recursive call>";
    int32_t parent_file = parent >= 1 && parent <= t.ProcCount ? t.Procs[parent].FileIndex : 0;
    if (t.Procs[i].FileIndex != parent_file) {
      line += " (" + FileNameOf(session_, t.Procs[i].FileIndex) + ")";
    }
    if (shown_above) line += " (see above)";
    out_.OutLine(line);
  }

  Session& session_;
  OutputWriter& out_;
  TreeForm form_;
  int64_t line_bound_;
  int64_t lines_ = 0;
  std::vector<bool> on_path_;
  std::vector<bool> expanded_;  // compact form: expanded earlier in the report
};

// Writes the body of a report: through a counting writer first, then, in
// the form the count allows, for real, under the title and its lines.
template <typename Body>
void WriteTree(Session& session, OutputWriter& out, int64_t line_bound, Body body,
               const std::string& heading) {
  TreeWriter counter(session, out, TreeForm::kCount, line_bound);
  body(counter);
  const bool compact = counter.passed_bound();
  out.StartReport();
  out.ReportTitle("Call tree");
  if (compact) {
    out.SetItalic(true);
    out.OutLine("The full tree is too large: procedures already shown are not expanded again "
                "but marked (see above).");
    out.SetItalic(false);
  }
  if (!heading.empty()) out.OutBoldLine(heading);
  TreeWriter writer(session, out, compact ? TreeForm::kCompact : TreeForm::kFull);
  body(writer);
  out.EndReport();
}

bool AnalysisEnded(Session& session) {
  if (session.run.AnalysisPhase >= 2) return true;
  session.platform.ui->Message(kNotEnded, Icon::kInformation);
  return false;
}

}  // namespace

std::string CallTreePrefix(int level) {
  if (level <= 0) return "";
  const int shown = level < kDeepestCallTreeLevel ? level : kDeepestCallTreeLevel;
  std::string prefix = std::string(static_cast<size_t>(shown) * (shown + 1) / 2, ' ') +
                       std::string(static_cast<size_t>(shown) + 1, '-') + " ";
  if (level > kDeepestCallTreeLevel) prefix += "[" + std::to_string(level) + "] ";
  return prefix;
}

void CallTreeAllReport(Session& session, OutputWriter& out, int64_t line_bound) {
  Hourglass hourglass(*session.platform.ui);
  const AnalysisTables& t = session.tables;
  WriteTree(session, out, line_bound, [&](TreeWriter& tree) {
    for (int32_t i = 1; i <= t.ProcCount && !tree.passed_bound(); ++i) {
      if (i == 1 || t.Procs[i].FileIndex != t.Procs[i - 1].FileIndex) {
        tree.Line("");
        tree.Line(FileNameOf(session, t.Procs[i].FileIndex));
      }
      tree.Tree(i, i);
    }
  }, "");
}

bool CallTreeFileReport(Session& session, OutputWriter& out, int32_t file, int64_t line_bound) {
  Ui& ui = *session.platform.ui;
  if (file < 1 || file > session.files.FileCount) {
    ui.Beep();
    return false;
  }
  Hourglass hourglass(ui);
  if (!AnalysisEnded(session)) return false;
  const FileRecord& f = session.files[file];
  if (!f.IsBasic) {
    ui.Message("File " + FileNameOf(session, file) + " is not a basic file.", Icon::kExclamation);
    return false;
  }
  if (f.IsBinary) {
    ui.Message("File " + FileNameOf(session, file) +
                   " is stored in binary format. Save it as text to see its call tree.",
               Icon::kExclamation);
    return false;
  }
  const AnalysisTables& t = session.tables;
  WriteTree(session, out, line_bound, [&](TreeWriter& tree) {
    for (int32_t i = f.FirstProc; i >= 1 && i <= t.ProcCount && t.Procs[i].FileIndex == file &&
                                  !tree.passed_bound();
         ++i) {
      tree.Tree(i, i);
    }
  }, "File: " + FileDisplayName(session, file));
  return true;
}

bool CallTreeProcedureReport(Session& session, OutputWriter& out, int32_t proc,
                             int64_t line_bound) {
  Ui& ui = *session.platform.ui;
  if (proc < 1 || proc > session.tables.ProcCount) {
    ui.Beep();
    return false;
  }
  Hourglass hourglass(ui);
  if (!AnalysisEnded(session)) return false;
  WriteTree(session, out, line_bound, [&](TreeWriter& tree) { tree.Tree(proc, 0); },
            "Procedure: " + ProcName(session, proc));
  return true;
}

}  // namespace quillon
