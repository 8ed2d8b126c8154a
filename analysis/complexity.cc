// Counting decisions and loops: If/ElseIf ... Then and each Case add one, a
// Select Case takes two back (its own "case" returns one, so a Select with n
// Case clauses adds n - 1), and Do, For and While open a loop when they start
// their statement (a Do also after other words, but never after Exit).
#include "analysis/complexity.h"

#include "analysis/session.h"
#include "analysis/tables.h"

namespace quillon {

namespace {

void EnterLoop(ProcedureCounts& proc, LoopCounter& loops) {
  ++proc.Complexity;
  ++loops.depth;
  if (loops.depth > proc.MaxLoopDepth) proc.MaxLoopDepth = loops.depth;
}

void LeaveLoop(LoopCounter& loops) {
  if (loops.depth > 0) --loops.depth;
}

}  // namespace

bool IsCountedToken(std::string_view t) {
  return t == "select" || t == "then" || t == "case" || t == "do" || t == "for" ||
         t == "while" || t == "loop" || t == "next" || t == "wend";
}

void CountToken(ProcedureCounts& proc, LoopCounter& loops, std::string_view token,
                bool first_token, bool previous_was_exit, std::string_view next_word) {
  if (token == "select") {
    if (next_word == "case") proc.Complexity -= 2;
  } else if (token == "then" || token == "case") {
    ++proc.Complexity;
  } else if (token == "do") {
    if (!previous_was_exit) EnterLoop(proc, loops);
  } else if (token == "for") {
    if (first_token && !previous_was_exit) EnterLoop(proc, loops);
  } else if (token == "while") {
    if (first_token) EnterLoop(proc, loops);
  } else if (token == "loop" || token == "next" || token == "wend") {
    if (first_token) LeaveLoop(loops);
  }
}

void FinishComplexity(Session& session) {
  AnalysisTables& t = session.tables;
  for (int32_t p = 1; p <= t.ProcCount; ++p) {
    ProcedureRecord& proc = t.Procs[p];
    if (proc.IsDeclarations || proc.IsDll) {
      proc.Complexity = 0;
    } else {
      proc.Complexity += 1;
    }
  }
}

}  // namespace quillon
