// The problem report: binary files, missing Option Explicit, dead code,
// complex procedures, forms and the program without an icon or a title.
#pragma once

namespace quillon {

struct Session;
class OutputWriter;

void ProblemReport(Session& session, OutputWriter& out);

}  // namespace quillon
