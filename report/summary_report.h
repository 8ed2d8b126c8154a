// The project summary: counts of files, forms, procedures, identifiers,
// table sizes against the limits of Visual Basic, code size, averages and a
// histogram of the procedures' cyclomatic complexity.
#pragma once

namespace quillon {

struct Session;
class OutputWriter;

void SummaryReport(Session& session, OutputWriter& out);

}  // namespace quillon
