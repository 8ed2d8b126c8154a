// The procedure list: every file's procedures with their details, used
// ones, unused ones or both.
#pragma once

#include "report/list_dialogs.h"

namespace quillon {

struct Session;
class OutputWriter;

void ProcedureListReport(Session& session, OutputWriter& out, const ProcedureListOptions& options);

}  // namespace quillon
