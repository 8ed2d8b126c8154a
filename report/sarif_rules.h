// The kinds of finding a SARIF log of the project reports, one rule each,
// with the identities and texts that code-scanning services show. The ids
// are stable: services match results across runs by them.
#pragma once

#include <array>
#include <cstddef>

namespace quillon {

enum class SarifRule {
  kBinaryFile,
  kNoOptionExplicit,
  kDeadProcedure,
  kDeadDllDeclaration,
  kDeadIdentifier,
  kOnlyAssigned,
  kComplexProcedure,
  kNestedLoops,
  kFormWithoutIcon,
  kNoExeIcon,
  kNoExeTitle,
  kNeedlessGlobal,
  kMissingFile,
};

struct SarifRuleInfo {
  SarifRule rule;
  const char* id;     // "QL001"
  const char* name;   // PascalCase
  const char* short_description;
  const char* full_description;
  const char* help;
  const char* level;  // "error", "warning" or "note"
};

inline constexpr size_t kSarifRuleCount = 13;

// Every rule, in the order of SarifRule; a rule's index in the log's rules
// array is its position here.
const std::array<SarifRuleInfo, kSarifRuleCount>& SarifRules();
const SarifRuleInfo& RuleInfo(SarifRule rule);

}  // namespace quillon
