// The DLL report: every library the project declares procedures from, who
// calls into it, and its procedures with the files that declare them.
#pragma once

namespace quillon {

struct Session;
class OutputWriter;

void DllReport(Session& session, OutputWriter& out);

}  // namespace quillon
