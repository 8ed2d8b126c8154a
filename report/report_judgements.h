// The judgements the whole-project reports print (dead, needless global,
// event procedure), gathered in one place the reports ask.
#pragma once

#include <cstdint>
#include <vector>

namespace quillon {

struct Session;
struct IdentifierRecord;

bool ReportIsDeadProcedure(const Session& session, int32_t proc);
bool ReportIsEventProcedure(const Session& session, int32_t proc);
bool ReportIsDeadIdentifier(const IdentifierRecord& ident);
bool ReportUsedOnlyInAssignment(const IdentifierRecord& ident);

// Needless globals of the whole project at once: entry i tells whether
// procedure i (identifier i of IdentTable) is one.
std::vector<bool> ReportNeedlessGlobalProcs(const Session& session);
std::vector<bool> ReportNeedlessGlobalIdents(const Session& session);

}  // namespace quillon
