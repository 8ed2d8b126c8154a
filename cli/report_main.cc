// quillon-report: parse, open and analyse the project, check the names the
// reports ask for, then write all reports to one destination.
#include "cli/report_main.h"

#include <cstdlib>
#include <memory>
#include <new>
#include <sstream>
#include <utility>
#include <vector>

#include "analysis/driver.h"
#include "analysis/project_opener.h"
#include "analysis/session.h"
#include "analysis/tables.h"
#include "cli/progress_bar.h"
#include "cli/report_command_line.h"
#include "cli/report_runner.h"
#include "cli/report_streams.h"
#include "cli/sarif_output.h"
#include "cli/site_output.h"
#include "cli/stderr_ui.h"
#include "cli/tool_runner.h"
#include "persistence/analysis_writer.h"
#include "persistence/saved_analysis_reader.h"
#include "platform/file_system.h"
#include "platform/native.h"
#include "platform/native_paths.h"
#include "project/project_files.h"
#include "project/project_reader.h"
#include "report/output_writer.h"
#include "report/project_file_guard.h"
#include "report/report_catalogue.h"
#include "report/write_writer.h"
#include "shell/version.h"

namespace quillon {

namespace {

const std::string kVersion = std::string("quillon-report ") + kProgramVersion;

// The path as given, made absolute against the current directory.
std::string Absolute(const std::string& path, const Environment& env) {
  if (path.empty() || IsAbsolutePath(path) || env.current_dir.empty()) return path;
  std::string dir = env.current_dir;
  if (dir.back() != '/' && dir.back() != '\\') dir += '/';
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

// Opens and analyses the project, with the progress bar on a terminal;
// false when there is nothing to report on.
bool AnalyseProject(Session& session, StderrUi& ui, const ReportCommandLine& line,
                    const std::string& project, std::ostream& err,
                    const ReportProcessContext& context) {
  ProgressBar progress(err);
  AnalysisObserver* silent = session.observer;
  if (context.stderr_is_terminal && !line.quiet) {
    session.observer = &progress;
    ui.SetBeforeLine([&progress] { progress.Clear(); });
  }
  OpenProject(session, 0, project, SavedAnalysisReader());
  progress.Clear();
  session.observer = silent;
  ui.SetBeforeLine(nullptr);
  // Otherwise only the file list's "Not found" would tell that a file of the
  // project was left out of the analysis.
  for (int32_t f = 1; f <= session.files.FileCount; ++f) {
    if (IsMissingProjectFile(session.files[f])) ui.Line("file not found: " + session.files[f].Name);
  }
  return !ui.aborted() && session.run.Processed_OK && session.run.AnalysisPhase >= 2;
}

// --save-analysis: false after saying why the file could not be written.
bool SaveAnalysis(Session& session, StderrUi& ui, const ReportCommandLine& line,
                  const ReportProcessContext& context) {
  std::string error;
  if (WriteSavedAnalysis(session, Absolute(line.save_analysis, context.env), &error)) return true;
  ui.Line("cannot save the analysis to " + line.save_analysis + ": " + error);
  return false;
}

// SOURCE_DATE_EPOCH when it is a number of seconds, else today.
DateTime SignatureDate(const ReportProcessContext& context, StderrUi& ui) {
  if (!context.source_date_epoch) return CurrentDate();
  int64_t seconds = 0;
  if (ParseEpoch(*context.source_date_epoch, &seconds)) return DateTimeFromEpoch(seconds);
  ui.Line("SOURCE_DATE_EPOCH is not a number of seconds; using today's date");
  return CurrentDate();
}

// Several reports make one document. Text simply follows on. RTF for
// standard output is joined the way a report file is continued: the end of
// the document so far gives way to a page break and the next report's body.
// A Write file is built once from the text of all reports. Nothing holds a
// whole report: RTF passes through as it is written, and a Write file's text
// is kept only as far as the file can hold it.
class ReportDocument {
 public:
  ReportDocument(OutputWriter& writer, const ReportCommandLine& line, std::string output,
                 std::ostream& out)
      : writer_(writer), line_(line), output_(std::move(output)), out_(out),
        rtf_to_stdout_(output_.empty() && line.format == OutputFormat::kRtf),
        rtf_joiner_(out, line.word), rtf_stream_(&rtf_joiner_), write_text_(kWriteTextKept),
        write_stream_(&write_text_) {
    if (line.format == OutputFormat::kWrite) {
      writer.SetStream(&write_stream_, FileType::kText);
    } else if (rtf_to_stdout_) {
      writer.SetStream(&rtf_stream_, FileType::kRtf);
    } else if (output_.empty()) {
      writer.SetStream(&out, FileType::kText);
    } else {
      writer.SetDestination(Destination::kFile);
      writer.SetFileType(line.format == OutputFormat::kRtf ? FileType::kRtf : FileType::kText);
      writer.SetFileName(output_);
    }
  }

  // Writes the reports in order (the command line's, or those of a group's
  // member that has their FILE or PROC); false when the output could not be
  // written. *all_written turns false when a report refused to run or was
  // cut short.
  bool WriteReports(Session& session, StderrUi& ui, const std::vector<ReportRequest>& reports,
                    const std::vector<int32_t>& targets, bool* all_written) {
    for (size_t i = 0; i < reports.size(); ++i) {
      const ReportRequest& request = reports[i];
      if (rtf_to_stdout_) rtf_joiner_.StartReport();
      if (!RunReport(session, writer_, request.kind, OptionsOf(line_, request, targets[i]))) {
        *all_written = false;
      }
      // The desktop program falls back to its display window when the report
      // file cannot be opened; here nobody would see that window, so the run
      // stops and fails instead of reporting success with nothing written.
      if (writer_.destination() != Destination::kFile) {
        ui.Line("cannot write " + line_.output);
        return false;
      }
    }
    return StreamsWritten(ui);
  }

  // The end of the document: what RTF for standard output holds back, then
  // the Write file built from the text of all reports; false after saying
  // why it could not be written.
  bool Finish(FileSystem& fs, StderrUi& ui) {
    if (rtf_to_stdout_) rtf_joiner_.Finish();
    if (!StreamsWritten(ui)) return false;
    if (line_.format != OutputFormat::kWrite) return true;
    std::string error;
    try {
      if (WriteWriteFile(fs, output_, write_text_.text(), &error)) return true;
    } catch (const std::bad_alloc&) {
      error = "Out of memory";
    }
    ui.Line("cannot write " + line_.output + ": " + error);
    return false;
  }

 private:
  // A full disk or a closed pipe behind standard output is a failure too.
  bool StreamsWritten(StderrUi& ui) {
    out_.flush();
    if (out_ && rtf_stream_ && write_stream_) return true;
    ui.Line(line_.output.empty() ? "cannot write standard output" : "cannot write " + line_.output);
    return false;
  }

  OutputWriter& writer_;
  const ReportCommandLine& line_;
  const std::string output_;
  std::ostream& out_;
  const bool rtf_to_stdout_;
  RtfJoiningBuffer rtf_joiner_;
  std::ostream rtf_stream_;
  CappedTextBuffer write_text_;
  std::ostream write_stream_;
};

// What a project group cannot be given: these write or save one project's
// analysis, and a group is several. Empty when the command line suits a group.
std::string GroupRefusal(const ReportCommandLine& line) {
  const char* what = nullptr;
  if (line.format == OutputFormat::kSarif) {
    what = "--format=sarif writes the log of one project";
  } else if (line.format == OutputFormat::kHtml) {
    what = "--format=html writes the site of one project";
  } else if (!line.save_analysis.empty()) {
    what = "--save-analysis saves the analysis of one project";
  } else if (!line.constants_module.empty()) {
    what = "--constants-module writes the constants module of one project";
  } else if (!line.archive.empty()) {
    what = "--archive packs the files of one project";
  }
  return what ? std::string(what) + "; name a member project of the group" : "";
}

// The file of the group or of any of its members that `path` names, empty
// when none: each member's project file is read, quietly, as opening it
// reads it.
std::string GroupFileNamed(Platform& platform, const ReportCommandLine& line,
                           const std::vector<std::string>& members, const std::string& path) {
  if (path.empty()) return "";
  std::ostringstream unheard;
  StderrUi quiet(unheard);
  Platform reading = platform;
  reading.ui = &quiet;
  Session session(reading);
  session.project.FileName = Absolute(line.project, platform.env);
  std::string named = ProjectFileNamed(session, path);
  for (size_t i = 0; named.empty() && i < members.size(); ++i) {
    if (IsProjectGroup(members[i])) continue;
    session.project.FileName = members[i];
    ResetAnalysis(session);
    ReadProjectFile(session.Context(), members[i]);
    named = ProjectFileNamed(session, path);
  }
  return named;
}

// A project group: each member project is analysed in turn and its reports
// follow those of the member before, in one document. A report that names
// a FILE or PROC is written for the members that have it; one that no
// member has is a usage error. A member that cannot be analysed is named
// and passed over.
int ReportGroup(Session& session, StderrUi& ui, const ReportCommandLine& line,
                const std::string& output, std::ostream& out, std::ostream& err,
                const ReportProcessContext& context) {
  std::vector<std::string> members;
  if (!ReadProjectGroup(session.platform, Absolute(line.project, context.env), &members) ||
      members.empty()) {
    ui.Line("cannot analyse " + line.project);
    return kExitUnreadable;
  }
  // Each member's reports are written before the next member is analysed,
  // so no member's file may be the output.
  if (!GroupFileNamed(session.platform, line, members, output).empty()) {
    ui.Line(ProjectFileRefusal(line.output));
    return kExitUsage;
  }
  OutputWriter writer(session);
  writer.SetUseWord(line.word);
  writer.SetSignatureDate(SignatureDate(context, ui));
  ReportDocument document(writer, line, output, out);
  std::vector<bool> found(line.reports.size(), false);
  std::string missing;
  bool all_written = true;
  for (const std::string& member : members) {
    if (IsProjectGroup(member) || !AnalyseProject(session, ui, line, member, err, context)) {
      ui.Line("cannot analyse " + member);
      all_written = false;
      continue;
    }
    std::vector<ReportRequest> reports;
    std::vector<int32_t> targets;
    for (size_t i = 0; i < line.reports.size(); ++i) {
      std::vector<int32_t> target;
      std::string error;
      if (!ResolveReportTargets(session, {line.reports[i]}, &target, &error)) {
        missing = error;
        continue;
      }
      found[i] = true;
      reports.push_back(line.reports[i]);
      targets.push_back(target.front());
    }
    if (!document.WriteReports(session, ui, reports, targets, &all_written)) {
      return kExitUnreadable;
    }
  }
  if (!document.Finish(*session.platform.fs, ui)) return kExitUnreadable;
  for (bool f : found) {
    if (!f) {
      ui.Line(missing);
      return kExitUsage;
    }
  }
  return all_written ? kExitDone : kExitUnreadable;
}

// Tables of millions of records, freed one by one, take a while; a process
// about to end leaves them to the system instead. Kept where they can be
// reached, they are no leak.
void LeaveForExit(AnalysisTables&& tables) {
  static std::vector<std::unique_ptr<AnalysisTables>>* kept =
      new std::vector<std::unique_ptr<AnalysisTables>>();
  kept->push_back(std::make_unique<AnalysisTables>(std::move(tables)));
}

// Everything after the command line: the analysis and the reports.
int ReportOnProject(const ReportCommandLine& line, std::ostream& out, std::ostream& err,
                    const ReportProcessContext& context, StderrUi& ui) {
  DiskFileSystem fs;
  SystemProgramStarter starter;
  Platform platform;
  platform.fs = &fs;
  platform.ui = &ui;
  platform.starter = &starter;
  platform.env = context.env;
  if (!line.settings.empty()) platform.env.settings_file = Absolute(line.settings, context.env);
  Session session(platform);
  session.threads = line.threads;
  struct LeftToTheSystem {
    Session& session;
    bool leave;
    ~LeftToTheSystem() {
      // Short of memory even for that, they are freed as usual.
      try {
        if (leave) LeaveForExit(std::move(session.tables));
      } catch (const std::bad_alloc&) {
      }
    }
  } left{session, context.exits_after};
  const std::string output = Absolute(line.output, context.env);
  if (IsProjectGroup(line.project)) {
    const std::string refusal = GroupRefusal(line);
    if (!refusal.empty()) {
      ui.Line(refusal);
      return kExitUsage;
    }
    return ReportGroup(session, ui, line, output, out, err, context);
  }
  if (!AnalyseProject(session, ui, line, Absolute(line.project, context.env), err, context)) {
    ui.Line("cannot analyse " + line.project);
    return kExitUnreadable;
  }
  // Every format writes over or into its output, the SARIF log included.
  if (!output.empty() && !ProjectFileNamed(session, output).empty()) {
    ui.Line(ProjectFileRefusal(line.output));
    return kExitUsage;
  }
  if (!line.save_analysis.empty() &&
      !ProjectFileNamed(session, Absolute(line.save_analysis, context.env)).empty()) {
    ui.Line(ProjectFileRefusal(line.save_analysis));
    return kExitUsage;
  }
  if (!line.constants_module.empty()) {
    return RunConstantsModuleTool(session, ui, line, output, SignatureDate(context, ui));
  }
  if (!line.archive.empty()) {
    return RunArchiveTool(session, ui, Absolute(line.archive, context.env));
  }
  if (line.format == OutputFormat::kSarif || line.format == OutputFormat::kHtml) {
    const int status =
        line.format == OutputFormat::kSarif
            ? WriteSarifOutput(session, ui, output, Absolute(line.source_root, context.env), out)
            : WriteSiteOutput(session, ui, output, SignatureDate(context, ui));
    if (status == kExitDone && !line.save_analysis.empty() &&
        !SaveAnalysis(session, ui, line, context)) {
      return kExitUnreadable;
    }
    return status;
  }

  std::vector<int32_t> targets;
  std::string error;
  if (!ResolveReportTargets(session, line.reports, &targets, &error)) {
    ui.Line(error);
    return kExitUsage;
  }

  OutputWriter writer(session);
  writer.SetUseWord(line.word);
  writer.SetSignatureDate(SignatureDate(context, ui));
  ReportDocument document(writer, line, output, out);
  bool all_written = true;
  if (!line.reports.empty() &&
      (!document.WriteReports(session, ui, line.reports, targets, &all_written) ||
       !document.Finish(fs, ui))) {
    return kExitUnreadable;
  }
  if (!line.save_analysis.empty() && !SaveAnalysis(session, ui, line, context)) {
    return kExitUnreadable;
  }
  return all_written ? kExitDone : kExitUnreadable;
}

}  // namespace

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
  try {
    return ReportOnProject(line, out, err, context, ui);
  } catch (const std::bad_alloc&) {
    // The analysis and each report say themselves where memory ran out;
    // this is for whatever lies between them.
    ui.Line("Out of memory");
    return kExitUnreadable;
  }
}

}  // namespace quillon
