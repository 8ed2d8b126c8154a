// The SARIF log: one run of the tool "Quillon" with one rule per kind of
// finding and one result per finding. Results are located relative to
// %SRCROOT%, which originalUriBaseIds gives as the folder's file URI, so the
// log reads the same on every machine that has the project in that folder.
#include "report/sarif_writer.h"

#include <cctype>
#include <optional>
#include <vector>

#include "analysis/session.h"
#include "platform/codepage.h"
#include "platform/file_system.h"
#include "platform/name_resolver.h"
#include "platform/native_paths.h"
#include "platform/platform.h"
#include "report/json_writer.h"
#include "report/output_writer.h"
#include "report/sarif_findings.h"
#include "report/sarif_places.h"
#include "report/sarif_rules.h"
#include "shell/version.h"

namespace quillon {

namespace {

// Builds the log as one JSON text in memory. SarifLog takes the findings, has their places
// located, settles the source root and then writes the tool with its rules, the base URI and the
// results. Findings and places are parallel lists matched by index. UriOf decides for each path
// whether it is written relative to the root or as a full file URI, and UriPath does the
// percent-encoding for both. The URI as written also goes into the fingerprint.
constexpr char kSchema[] =
    "https://docs.oasis-open.org/sarif/sarif/v2.1.0/errata01/os/schemas/sarif-schema-2.1.0.json";
// The same string must stand as the key in originalUriBaseIds and as each relative result's
// uriBaseId, or the relative URIs have no base.
constexpr char kRootId[] = "%SRCROOT%";
// Fingerprints are compared only under the same key, so a change in what Fingerprint hashes calls
// for a new version at its end.
constexpr char kFingerprintKey[] = "quillonItem/v1";

std::string Utf8(std::string_view text) { return Utf8From1252(text); }

std::string ProgramVersion() { return kProgramVersion; }

// A path on a Windows drive ("C:\\X" or "C:/X") is "file:///C:/X", its drive
// letter and colon as they are; a UNC path ("\\\\SERVER\\SHARE\\X") names its
// server as the authority: "file://SERVER/SHARE/X".
std::string FileUri(std::string_view absolute_path) {
  // Backslashes must become slashes before UriPath sees them, since it would write each one as
  // %5C.
  auto forward = [](std::string_view path) {
    std::string out(path);
    for (char& c : out) {
      if (c == '\\') c = '/';
    }
    return out;
  };
  if (absolute_path.size() >= 3 && absolute_path[1] == ':' &&
      (absolute_path[2] == '/' || absolute_path[2] == '\\') &&
      std::isalpha(static_cast<unsigned char>(absolute_path[0]))) {
    return "file:///" + std::string(absolute_path.substr(0, 2)) +
           UriPath(forward(absolute_path.substr(2)));
  }
  if (kUncPaths && absolute_path.size() > 2 &&
      (absolute_path[0] == '/' || absolute_path[0] == '\\') &&
      (absolute_path[1] == '/' || absolute_path[1] == '\\')) {
    // The path's own two leading slashes introduce the server, so only "file:" goes in front.
    return "file:" + UriPath(forward(absolute_path));
  }
  return "file://" + UriPath(absolute_path);
}

// The folder %SRCROOT% stands for, as on disk, without a trailing "/".
std::string SourceRoot(const Session& session, const SarifOptions& options) {
  FileSystem& fs = *session.platform.fs;
  std::string root;
  if (!options.source_root.empty()) {
    // A folder that cannot be resolved is used as it was given.
    root = fs.Resolve(options.source_root).value_or(options.source_root);
  } else {
    const std::string& project = session.project.FileName;
    root = ParentPath(fs.Resolve(project).value_or(project));
  }
  while (root.size() > 1 && root.back() == '/') root.pop_back();
  // Trailing slashes are gone by now except in "/" itself, which is why UriOf and SarifLog treat
  // that root apart and otherwise add one slash.
  return root;
}

struct ArtifactUri {
  std::string uri;
  bool relative = false;  // to %SRCROOT%
};

ArtifactUri UriOf(const std::string& path, const std::string& root) {
  // The slash at the end of the prefix keeps "/p/sub2/X.BAS" from counting as inside "/p/sub". The
  // comparison is byte by byte, so case matters.
  const std::string prefix = root == "/" ? root : root + "/";
  if (path.size() > prefix.size() && path.compare(0, prefix.size(), prefix) == 0) {
    return {UriPath(std::string_view(path).substr(prefix.size())), true};
  }
  return {FileUri(path), false};
}

void WriteRules(JsonWriter& json) {
  json.Key("rules");
  json.BeginArray();
  for (const SarifRuleInfo& rule : SarifRules()) {
    json.BeginObject();
    json.StringMember("id", rule.id);
    json.StringMember("name", rule.name);
    auto text = [&](const char* key, const char* value) {
      json.Key(key);
      json.BeginObject();
      json.StringMember("text", value);
      json.EndObject();
    };
    text("shortDescription", rule.short_description);
    text("fullDescription", rule.full_description);
    text("help", rule.help);
    json.Key("defaultConfiguration");
    json.BeginObject();
    json.StringMember("level", rule.level);
    json.EndObject();
    json.EndObject();
  }
  json.EndArray();
}

void WriteTool(JsonWriter& json, const Session& session) {
  json.Key("tool");
  json.BeginObject();
  json.Key("driver");
  json.BeginObject();
  json.StringMember("name", "Quillon");
  json.StringMember("version", ProgramVersion());
  // The help page installed with the program describes this version.
  const std::string& dir = DataDir(session.platform.env);
  // A file URI needs an absolute path; with a relative data folder the property is left out.
  if (IsAbsolutePath(dir)) {
    json.StringMember("informationUri", FileUri(JoinPath(dir, "help/quillon.html")));
  }
  WriteRules(json);
  json.EndObject();
  json.EndObject();
}

void WriteResult(JsonWriter& json, const SarifFinding& finding, const PhysicalSpot& place,
                 const std::string& root) {
  const SarifRuleInfo& rule = RuleInfo(finding.rule);
  const ArtifactUri artifact = UriOf(place.path, root);
  json.BeginObject();
  json.StringMember("ruleId", rule.id);
  // The enum value is the rule's position in the array that WriteRules wrote, since both follow
  // the order of the rule table.
  json.NumberMember("ruleIndex", static_cast<int64_t>(finding.rule));
  json.StringMember("level", rule.level);
  json.Key("message");
  json.BeginObject();
  json.StringMember("text", Utf8(finding.message));
  json.EndObject();
  json.Key("locations");
  json.BeginArray();
  json.BeginObject();
  json.Key("physicalLocation");
  json.BeginObject();
  json.Key("artifactLocation");
  json.BeginObject();
  json.StringMember("uri", artifact.uri);
  if (artifact.relative) json.StringMember("uriBaseId", kRootId);
  json.EndObject();
  json.Key("region");
  json.BeginObject();
  json.NumberMember("startLine", place.line);
  // Column 0 means no word was marked; the region then has only its line.
  if (place.column > 0) {
    json.NumberMember("startColumn", place.column);
    json.NumberMember("endColumn", place.end_column);
  }
  json.EndObject();
  json.EndObject();
  json.EndObject();
  json.EndArray();
  json.Key("partialFingerprints");
  json.BeginObject();
  // No line number goes in, so a moved finding keeps its fingerprint. The URI does go in, so
  // another source root, which turns "MAIN.BAS" into "sub/MAIN.BAS", changes it.
  json.StringMember(kFingerprintKey, Fingerprint(rule.id, artifact.uri, finding.identity));
  json.EndObject();
  json.EndObject();
}

}  // namespace

std::string UriPath(std::string_view path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  // The path is judged as a whole. In "GR\xD6SSE.BAS" the byte D6 is not followed by a
  // continuation byte, so the path is converted from code page 1252 and the letter comes out as
  // %C3%96.
  const std::string utf8 = IsValidUtf8(path) ? std::string(path) : Utf8From1252(path);
  std::string out;
  for (char c : utf8) {
    const unsigned char u = static_cast<unsigned char>(c);
    if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '-' ||
        u == '.' || u == '_' || u == '~' || u == '/') {
      out += c;
    } else {
      out += '%';
      out += kHex[u >> 4];
      out += kHex[u & 15];
    }
  }
  return out;
}

std::string Fingerprint(std::string_view rule_id, std::string_view uri,
                        std::string_view identity) {
  // The starting value and the multiplier below are the standard 64-bit FNV constants. The
  // unsigned product wraps at 64 bits, as the hash intends.
  uint64_t hash = 14695981039346656037ull;
  auto add = [&](std::string_view text) {
    for (char c : text) {
      hash ^= Lower1252(static_cast<unsigned char>(c));
      hash *= 1099511628211ull;
    }
    // A byte no text holds ends each part, so "ab" + "c" and "a" + "bc" differ.
    hash ^= 0xFF;
    hash *= 1099511628211ull;
  };
  add(rule_id);
  add(uri);
  add(identity);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out(16, '0');
  // Digits are filled in from the right, lowest four bits first, so the text reads from the
  // highest digit and keeps its leading zeros.
  for (int i = 15; i >= 0; --i) {
    out[static_cast<size_t>(i)] = kHex[hash & 15];
    hash >>= 4;
  }
  return out;
}

std::string SarifLog(const Session& session, const SarifOptions& options) {
  const std::vector<SarifFinding> findings = SarifFindings(session);
  const std::vector<PhysicalSpot> places = LocateSpots(session, findings);
  const std::string root = SourceRoot(session, options);

  JsonWriter json;
  json.BeginObject();
  json.StringMember("$schema", kSchema);
  json.StringMember("version", "2.1.0");
  json.Key("runs");
  json.BeginArray();
  json.BeginObject();
  WriteTool(json, session);
  json.Key("originalUriBaseIds");
  json.BeginObject();
  json.Key(kRootId);
  json.BeginObject();
  // The base must end in a slash: a relative URI would otherwise replace the last folder name
  // instead of being added to it.
  json.StringMember("uri", FileUri(root == "/" ? root : root + "/"));
  json.EndObject();
  json.EndObject();
  // Columns are byte offsets in code page 1252 text. Each of its characters is a single UTF-16
  // code unit, so the two counts agree.
  json.StringMember("columnKind", "utf16CodeUnits");
  json.Key("results");
  json.BeginArray();
  for (size_t i = 0; i < findings.size(); ++i) WriteResult(json, findings[i], places[i], root);
  json.EndArray();
  json.EndObject();
  json.EndArray();
  json.EndObject();
  return json.Text();
}

}  // namespace quillon
