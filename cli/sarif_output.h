// --format=sarif: the analysed project's SARIF log to standard output or to
// the --output file.
#pragma once

#include <ostream>
#include <string>

namespace quillon {

struct Session;
class StderrUi;

// output_path and source_root are absolute or empty. The file is written
// anew: a log appended to another would be no JSON document. The exit
// status: done, a usage error when source_root is no directory, or
// unreadable when the log could not be written (said on `ui`).
int WriteSarifOutput(const Session& session, StderrUi& ui, const std::string& output_path,
                     const std::string& source_root, std::ostream& out);

}  // namespace quillon
