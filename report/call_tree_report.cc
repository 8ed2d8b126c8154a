// Call tree reports. The walk keeps its own stack rather than recursing, so
// a long chain of calls cannot exhaust the program's stack; the on-path
// marks stop cycles, and a procedure reached along two paths is expanded on
// each of them.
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

class TreeWriter {
 public:
  TreeWriter(Session& session, OutputWriter& out)
      : session_(session), out_(out),
        on_path_(static_cast<size_t>(session.tables.ProcCount) + 1, false) {}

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
      WriteNode(i, level, from);
      if (on_path_[i]) return;
      on_path_[i] = true;
      stack.push_back({i, level, 0});
    };
    if (!Valid(root) || out_.truncated()) return;
    visit(root, 0, parent);
    // A tree that reaches a procedure along many paths can be far larger
    // than anything a full display would still take: once the writer has
    // cut the report, the rest of the walk would write nothing.
    while (!stack.empty()) {
      if (out_.truncated()) {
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

  void WriteNode(int32_t i, int level, int32_t parent) {
    const AnalysisTables& t = session_.tables;
    std::string line = CallTreePrefix(level);
    line += Trim(t.Procs[i].Name);
    if (on_path_[i]) line += " <recursive call>";
    int32_t parent_file = parent >= 1 && parent <= t.ProcCount ? t.Procs[parent].FileIndex : 0;
    if (t.Procs[i].FileIndex != parent_file) {
      line += " (" + FileNameOf(session_, t.Procs[i].FileIndex) + ")";
    }
    out_.OutLine(line);
  }

  Session& session_;
  OutputWriter& out_;
  std::vector<bool> on_path_;
};

bool AnalysisEnded(Session& session) {
  if (session.run.AnalysisPhase >= 2) return true;
  session.platform.ui->Message(kNotEnded, Icon::kInformation);
  return false;
}

}  // namespace

std::string CallTreePrefix(int level) {
  if (level <= 0) return "";
  return std::string(static_cast<size_t>(level) * (level + 1) / 2, ' ') +
         std::string(static_cast<size_t>(level) + 1, '-') + " ";
}

void CallTreeAllReport(Session& session, OutputWriter& out) {
  Hourglass hourglass(*session.platform.ui);
  TreeWriter tree(session, out);
  out.StartReport();
  out.ReportTitle("Call tree");
  const AnalysisTables& t = session.tables;
  for (int32_t i = 1; i <= t.ProcCount; ++i) {
    if (i == 1 || t.Procs[i].FileIndex != t.Procs[i - 1].FileIndex) {
      out.OutLine("");
      out.OutLine(FileNameOf(session, t.Procs[i].FileIndex));
    }
    tree.Tree(i, i);
  }
  out.EndReport();
}

bool CallTreeFileReport(Session& session, OutputWriter& out, int32_t file) {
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
  TreeWriter tree(session, out);
  out.StartReport();
  out.ReportTitle("Call tree");
  out.OutBoldLine("File: " + FileDisplayName(session, file));
  const AnalysisTables& t = session.tables;
  for (int32_t i = f.FirstProc; i >= 1 && i <= t.ProcCount && t.Procs[i].FileIndex == file; ++i) {
    tree.Tree(i, i);
  }
  out.EndReport();
  return true;
}

bool CallTreeProcedureReport(Session& session, OutputWriter& out, int32_t proc) {
  Ui& ui = *session.platform.ui;
  if (proc < 1 || proc > session.tables.ProcCount) {
    ui.Beep();
    return false;
  }
  Hourglass hourglass(ui);
  if (!AnalysisEnded(session)) return false;
  TreeWriter tree(session, out);
  out.StartReport();
  out.ReportTitle("Call tree");
  out.OutBoldLine("Procedure: " + ProcName(session, proc));
  tree.Tree(proc, 0);
  out.EndReport();
  return true;
}

}  // namespace quillon
