// The command line of quillon-report: options, the project and the reports
// asked for, checked before anything is opened.
#pragma once

#include <string>
#include <vector>

#include "report/report_catalogue.h"

namespace quillon {

struct ReportRequest {
  ReportKind kind = ReportKind::kProblemReport;
  std::string word;  // as given, e.g. "file-details:Form1.frm"
  std::string name;  // the NAME part for the kinds about a file or a procedure
};

// kSarif: one SARIF log of every finding instead of reports; kHtml: a
// hypertext site in the --output directory.
enum class OutputFormat { kText, kRtf, kWrite, kSarif, kHtml };

struct ReportCommandLine {
  std::string project;
  std::vector<ReportRequest> reports;  // at least one ("problems" by default)
  OutputFormat format = OutputFormat::kText;
  bool word = false;
  std::string output;    // empty: standard output
  std::string settings;  // empty: the usual settings file
  std::string source_root;  // SARIF: what paths are relative to; empty: the project's folder
  // Where to save the analysis made (a .ANL file); empty: not saved. With
  // it and no report named, no report is written.
  std::string save_analysis;
  // File list
  bool details = false, by_type = false;
  // Procedure list; with neither --used nor --unused both kinds are listed.
  bool used = false, unused = false;
  bool no_called = false, no_calling = false, no_comments = false;
  // Variables list
  bool by_file = false;
  // The tools, instead of reports: the constants module of a file (written
  // to output), or the project's files packed into an archive.
  std::string constants_module;  // a file name of the project, any case
  bool comment_unused = false;
  std::string archive;  // ends in .zip or .arj
  // Threads of the analysis: 1 a single-thread run, 0 the machine's cores.
  int threads = 0;
  bool quiet = false, help = false, version = false;
};

struct ParsedCommandLine {
  bool ok = false;
  std::string error;  // a usage error, one line
  ReportCommandLine line;
};

// args without the program name.
ParsedCommandLine ParseReportCommandLine(const std::vector<std::string>& args);

// The text of --help.
std::string ReportUsage();

}  // namespace quillon
