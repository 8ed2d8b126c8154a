// The project's findings as one SARIF 2.1.0 log, for CI systems and
// code-scanning services that show them on the lines they concern.
#pragma once

#include <string>
#include <string_view>

namespace quillon {

struct Session;

struct SarifOptions {
  // The folder that artifact paths are relative to (%SRCROOT%), e.g. the
  // root of a repository; empty: the project file's folder. A file outside
  // it is named by its absolute file URI.
  std::string source_root;
};

// The whole log as UTF-8 JSON: paths and texts of the project converted from
// code page 1252 (a path on disk that is UTF-8 already stays as it is).
std::string SarifLog(const Session& session, const SarifOptions& options);

// Parts of the log, open to tests.
// A path's bytes as UTF-8, percent-encoded as a URI path.
std::string UriPath(std::string_view path);
// The fingerprint of a finding: 16 hex digits of a 64-bit FNV-1a hash of the
// rule id, the artifact's URI and the finding's identity, letters folded.
std::string Fingerprint(std::string_view rule_id, std::string_view uri,
                        std::string_view identity);

}  // namespace quillon
