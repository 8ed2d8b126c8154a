// The needless globals report: procedures, variables and constants declared
// global that nothing outside their own file uses.
#pragma once

namespace quillon {

struct Session;
class OutputWriter;

void NeedlessGlobalsReport(Session& session, OutputWriter& out);

}  // namespace quillon
