// Cyclomatic complexity and loop nesting per procedure, counted from the
// decision and loop keywords of the reference pass's token loop.
#pragma once

#include <cstdint>
#include <string_view>

namespace quillon {

struct Session;
struct ProcedureRecord;

// Readers' thresholds.
constexpr int32_t kComplexityLimit = 10;
constexpr int32_t kNestedLoopDepth = 2;

// What a procedure's lines count, kept with the file's other records until
// they are merged into its ProcedureRecord (Complexity added, MaxLoopDepth
// the larger).
struct ProcedureCounts {
  int32_t Complexity = 0;
  int32_t MaxLoopDepth = 0;
};

// The loop depth of the procedure being read; 0 at each procedure header.
struct LoopCounter {
  int32_t depth = 0;
  ProcedureCounts* counts = nullptr;  // the procedure's; null counts nothing
};

// Counts one token of a line for proc. next_word is the identifier that
// follows the token (only "select" looks at it).
void CountToken(ProcedureCounts& proc, LoopCounter& loops, std::string_view token,
                bool first_token, bool previous_was_exit, std::string_view next_word);

// True for the tokens CountToken counts.
bool IsCountedToken(std::string_view token);

// After liveness: declarations sections and DLL procedures get 0, every other
// procedure its counted value + 1.
void FinishComplexity(Session& session);

}  // namespace quillon
