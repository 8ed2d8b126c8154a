// quillon-report: parse, open and analyse the project, check the names the
// reports ask for, then write all reports to one destination.
#include "cli/report_main.h"

#include <cstdlib>
#include <sstream>

#include "analysis/session.h"
#include "cli/progress_bar.h"
#include "cli/report_command_line.h"
#include "cli/report_runner.h"
#include "cli/stderr_ui.h"
#include "platform/file_system.h"
#include "platform/posix_file_system.h"
#include "platform/program_starter.h"
#include "project/project_opener.h"
#include "report/output_writer.h"
#include "report/rtf_writer.h"
#include "report/write_writer.h"
#include "shell/version.h"

namespace quillon {

namespace {

const std::string kVersion = std::string("quillon-report ") + kProgramVersion;

// The path as given, made absolute against the current directory.
std::string Absolute(const std::string& path, const Environment& env) {
  if (path.empty() || path[0] == '/' || env.current_dir.empty()) return path;
  std::string dir = env.current_dir;
  if (dir.back() != '/') dir += '/';
  return dir + path;
}

// Whole seconds, as SOURCE_DATE_EPOCH carries them.
bool ParseEpoch(const std::string& text, int64_t* seconds) {
  if (text.empty() || text.size() > 18) return false;
  int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  *seconds = value;
  return true;
}

}  // namespace

void AppendRtfReport(const std::string& report, bool word, std::string* document) {
  if (report.empty()) return;
  if (document->empty()) {
    *document = report;
    return;
  }
  std::string header;
  for (const std::string& l : RtfHeaderLines(word)) header += l + "\r\n";
  const size_t body = report.compare(0, header.size(), header) == 0 ? header.size() : 0;
  if (document->size() >= static_cast<size_t>(kRtfContinueOverwrite)) {
    document->resize(document->size() - kRtfContinueOverwrite);
  }
  *document += "\\page \r\n";
  document->append(report, body, std::string::npos);
}

int ReportMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
               const ReportProcessContext& context) {
  StderrUi ui(err);
  ParsedCommandLine parsed = ParseReportCommandLine(args);
  if (!parsed.ok) {
    ui.Line(parsed.error);
    ui.Line("try 'quillon-report --help'");
    return kExitUsage;
  }
  const ReportCommandLine& line = parsed.line;
  if (line.help) {
    out << ReportUsage();
    return kExitDone;
  }
  if (line.version) {
    out << kVersion << "\n";
    return kExitDone;
  }

  PosixFileSystem fs;
  PosixProgramStarter starter;
  Platform platform;
  platform.fs = &fs;
  platform.ui = &ui;
  platform.starter = &starter;
  platform.env = context.env;
  if (!line.settings.empty()) platform.env.settings_file = Absolute(line.settings, context.env);

  Session session(platform);
  ProgressBar progress(err);
  AnalysisObserver* silent = session.observer;
  if (context.stderr_is_terminal && !line.quiet) {
    session.observer = &progress;
    ui.SetBeforeLine([&progress] { progress.Clear(); });
  }

  OpenProject(session, 0, Absolute(line.project, context.env));
  progress.Clear();
  session.observer = silent;
  if (ui.aborted() || !session.run.Processed_OK || session.run.AnalysisPhase < 2) {
    ui.Line("cannot analyse " + line.project);
    return kExitUnreadable;
  }

  std::vector<int32_t> targets;
  std::string error;
  if (!ResolveReportTargets(session, line.reports, &targets, &error)) {
    ui.Line(error);
    return kExitUsage;
  }

  OutputWriter writer(session);
  writer.SetUseWord(line.word);
  DateTime date = CurrentDate();
  if (context.source_date_epoch) {
    int64_t seconds = 0;
    if (ParseEpoch(*context.source_date_epoch, &seconds)) {
      date = DateTimeFromEpoch(seconds);
    } else {
      ui.Line("SOURCE_DATE_EPOCH is not a number of seconds; using today's date");
    }
  }
  writer.SetSignatureDate(date);

  // Several reports make one document. Text simply follows on. RTF for
  // standard output is joined the way a report file is continued: the end of
  // the document so far gives way to a page break and the next report's
  // body. A Write file is built once from the text of all reports.
  std::ostringstream write_text;
  const std::string output = Absolute(line.output, context.env);
  const bool rtf_to_stdout = output.empty() && line.format == OutputFormat::kRtf;
  if (line.format == OutputFormat::kWrite) {
    writer.SetStream(&write_text, FileType::kText);
  } else if (output.empty()) {
    writer.SetStream(&out, FileType::kText);
  } else {
    writer.SetDestination(Destination::kFile);
    writer.SetFileType(line.format == OutputFormat::kRtf ? FileType::kRtf : FileType::kText);
    writer.SetFileName(output);
  }

  bool all_written = true;
  std::string rtf_document;
  for (size_t i = 0; i < line.reports.size(); ++i) {
    std::ostringstream rtf_report;
    if (rtf_to_stdout) writer.SetStream(&rtf_report, FileType::kRtf);
    if (!RunReport(session, writer, line, line.reports[i], targets[i])) all_written = false;
    if (rtf_to_stdout) AppendRtfReport(rtf_report.str(), line.word, &rtf_document);
    // The desktop program falls back to its display window when the report
    // file cannot be opened; here nobody would see that window, so the run
    // stops and fails instead of reporting success with nothing written.
    if (writer.destination() != Destination::kFile) {
      ui.Line("cannot write " + line.output);
      return kExitUnreadable;
    }
  }
  if (rtf_to_stdout) out.write(rtf_document.data(), static_cast<std::streamsize>(rtf_document.size()));
  out.flush();

  if (line.format == OutputFormat::kWrite) {
    if (!WriteWriteFile(fs, output, write_text.str(), &error)) {
      ui.Line("cannot write " + line.output + ": " + error);
      return kExitUnreadable;
    }
  }
  return all_written ? kExitDone : kExitUnreadable;
}

}  // namespace quillon
