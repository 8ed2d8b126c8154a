// The analysis driver: both passes and the steps between them, in the
// program's fixed order, with the run state and the main window's switches.
#include "analysis/driver.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "analysis/binary_uses.h"
#include "analysis/complexity.h"
#include "analysis/declaration_parser.h"
#include "analysis/error_road.h"
#include "analysis/file_pipeline.h"
#include "analysis/icon_form.h"
#include "analysis/library_files.h"
#include "analysis/liveness.h"
#include "analysis/progress.h"
#include "analysis/reference_pass.h"
#include "analysis/resolver.h"
#include "analysis/saved_analysis.h"
#include "analysis/session.h"
#include "analysis/shared_file_system.h"
#include "analysis/source_reader.h"
#include "analysis/tables.h"
#include "platform/codepage.h"
#include "platform/file_system.h"
#include "platform/platform.h"
#include "platform/ui.h"
#include "project/project_files.h"
#include "shell/paths.h"

namespace quillon {

namespace {

// Procedure indices per file, in table order, gathered in one walk.
std::vector<std::vector<int32_t>> ProceduresByFile(const Session& session) {
  const AnalysisTables& t = session.tables;
  std::vector<std::vector<int32_t>> by_file(session.files.FileCount + 1);
  for (int32_t p = 1; p <= t.ProcCount; ++p) {
    int32_t file = t.Procs[p].FileIndex;
    if (file >= 1 && file <= session.files.FileCount) by_file[file].push_back(p);
  }
  return by_file;
}

// A stable sort gives what moving the smallest remaining name to the front
// gives: equal names keep their table order.
void AppendFileLines(const Session& session, int32_t file, std::vector<int32_t> procs,
                     std::vector<ProcedureListLine>& lines) {
  const AnalysisTables& t = session.tables;
  std::stable_sort(procs.begin(), procs.end(), [&](int32_t a, int32_t b) {
    return CompareNoCase(TrimRight(t.Procs[a].Name), TrimRight(t.Procs[b].Name)) < 0;
  });
  std::string title = FileNamePart(session.files[file].Name);
  for (size_t k = 0; k < procs.size(); ++k) {
    std::string text = k == 0 ? title : std::string();
    text += '\t';
    text += ProcDisplayName(t.Procs[procs[k]]);
    lines.push_back({procs[k], std::move(text)});
  }
}

void CountBasicFiles(Session& session, int32_t last_file) {
  int32_t count = 0;
  for (int32_t i = 1; i <= last_file; ++i) count += session.files[i].IsBasic ? 1 : 0;
  session.project.BasicFileCount = count;
}

void ShowProjectIcon(Session& session, int32_t last_file) {
  if (int32_t form = IconFormFile(session, last_file)) session.Observer().ProjectIcon(form);
}

void ShowProcedureList(Session& session) {
  if (!session.Observer().ShowsProcedureList()) return;
  std::vector<std::vector<int32_t>> by_file = ProceduresByFile(session);
  for (int32_t file = 1; file < static_cast<int32_t>(by_file.size()); ++file) {
    session.Yield();
    if (by_file[file].empty()) continue;
    std::vector<ProcedureListLine> lines;
    AppendFileLines(session, file, std::move(by_file[file]), lines);
    for (const ProcedureListLine& line : lines) {
      session.Observer().ProcedureListLine(line.proc, line.text);
    }
  }
}

// The bytes of source that files in flight may hold beyond the next one:
// enough to keep every reader busy with runs of files, little beside the
// tables (a prepared file holds its bytes and 16 bytes a line).
constexpr int64_t kWindowBytes = 8 << 20;

// The first pass: every file the table held when the pass began. Libraries
// that Declare statements append meanwhile are not source and are not read.
// Files are read and split into lines side by side; each is classified and
// parsed at its turn, in file order, so every record comes out as reading
// them one after the other gives it. False when the run ends here (Stop or
// Abort).
bool FirstPass(Session& session, SavedAnalysis* saved, int32_t last_file) {
  AnalysisObserver& o = session.Observer();
  if (saved != nullptr &&
      RunStep(session, ErrorRoad::kFirstPass, [&] { saved->MatchFiles(session); }) ==
          StepOutcome::kAborted) {
    return false;
  }
  // What the readers need of the file table, taken before its turns append
  // libraries to it (and may move it).
  struct Ahead {
    std::string name;
    int64_t bytes = 0;
    bool read = false;
  };
  std::vector<Ahead> ahead(static_cast<size_t>(last_file) + 1);
  for (int32_t i = 1; i <= last_file; ++i) {
    const FileRecord& f = session.files[i];
    Ahead& a = ahead[static_cast<size_t>(i)];
    a.read = session.platform.fs != nullptr && IsBasicFile(f.Name) && !f.Unchanged;
    if (a.read) a.name = f.Name;
    a.bytes = a.read && f.Length > 0 ? f.Length : 0;
  }
  const int threads = ThreadCount(session.threads);
  std::vector<std::unique_ptr<PreparedSource>> prepared(static_cast<size_t>(last_file) + 1);

  // One reader for the pass.
  SourceFileReader reader(session);
  // The readers hand on the libraries their files declare, whose lookups
  // are then made ahead of the turns that record the Declares.
  std::optional<LibraryLookupWarmer> libraries;
  if (threads > 1) {
    libraries.emplace(*session.platform.fs, session.platform.env, session.project.FileName);
  }
  struct Unhook {
    AnalysisTables& tables;
    ~Unhook() { tables.library_lookups = nullptr; }
  } unhook{session.tables};
  if (libraries) session.tables.library_lookups = &*libraries;
  int64_t source_files = 0, binary_files = 0;
  PipelineHooks hooks;
  hooks.work = [&](int32_t i) {
    const Ahead& a = ahead[static_cast<size_t>(i)];
    if (!a.read || threads <= 1) return;
    std::string error;
    std::unique_ptr<InputFile> input = session.platform.fs->OpenRead(a.name, &error);
    if (!input) return;
    auto p = std::make_unique<PreparedSource>();
    if (!PrepareSource(*input, p.get(), session.project.VBVersion)) return;
    for (const std::string& library : p->libraries) libraries->Add(library);
    prepared[static_cast<size_t>(i)] = std::move(p);
  };
  hooks.bytes = [&](int32_t i) { return ahead[static_cast<size_t>(i)].bytes; };
  hooks.stop = [&] { return static_cast<bool>(session.run.UserBreak); };
  hooks.idle = [&] { session.Yield(); };
  // held: file i's prepared source, or null (none, or left to a late
  // reader: the file is read here).
  auto commit = [&](int32_t i, std::exception_ptr error, std::unique_ptr<PreparedSource>* held) {
    StepOutcome outcome = RunStep(session, ErrorRoad::kFirstPass, [&] {
      if (error) {
        held->reset();
        std::rethrow_exception(std::exchange(error, nullptr));
      }
      Gauge_ADD(session, 1);
      // A saved entry that cannot be taken whole clears the flag.
      if (saved != nullptr && session.files[i].Unchanged) saved->RestoreFirstPass(session, i);
      if (!session.files[i].Unchanged) reader.Read(i, held != nullptr ? held->get() : nullptr);
    });
    if (outcome == StepOutcome::kAborted) return false;
    const FileRecord& f = session.files[i];
    if (f.IsBasic) {
      o.Counter(CounterId::kSourceFiles, ++source_files);
      if (f.IsBinary) o.Counter(CounterId::kBinaryFiles, ++binary_files);
      RefreshTableCounters(session);
    }
    return !session.run.UserBreak;
  };
  hooks.commit = [&](int32_t i, std::exception_ptr error) {
    return commit(i, std::move(error), &prepared[static_cast<size_t>(i)]);
  };
  hooks.commit_alone = [&](int32_t i) { return commit(i, nullptr, nullptr); };
  hooks.release = [&](int32_t i) { prepared[static_cast<size_t>(i)].reset(); };
  if (!RunFilePipeline(1, last_file, threads, kWindowBytes, hooks)) return false;
  // Globals of every file are known only now.
  return RunStep(session, ErrorRoad::kFirstPass, [&] { SettleReDimLocals(session); }) !=
         StepOutcome::kAborted;
}

// One named step between the passes; false when the user aborts.
bool FollowUpStep(Session& session, const char* name, const std::function<void()>& step) {
  session.run.StepName = name;
  return RunStep(session, ErrorRoad::kLaterSteps, step) != StepOutcome::kAborted;
}

int64_t SourceBytes(const Session& session, int32_t i) {
  const FileRecord& f = session.files[i];
  return f.Length > 0 ? f.Length : 0;
}

// Files are read side by side against tables that stay as they are until
// every file is read; each file's records wait in its own buffer and are
// merged in file order. Restored and binary files take their turn in that
// order on the calling thread.
bool SecondPass(Session& session, SavedAnalysis* saved, bool references_saved) {
  AnalysisObserver& o = session.Observer();
  // Gathered only for a project that has a binary Basic file.
  std::unique_ptr<BinaryUseNames> binary_names;
  PrepareResolverTables(session);
  const int threads = ThreadCount(session.threads);
  // A file read on this thread lets the interface run as it goes.
  const std::thread::id interface_thread = std::this_thread::get_id();
  std::vector<std::unique_ptr<SecondPassRecords>> records(
      static_cast<size_t>(session.files.FileCount) + 1);
  // The uses merged are counted apart and reach the tables however the pass
  // ends (Stop and Abort included), as if each merge had counted them.
  struct CountedUses {
    AnalysisTables& tables;
    UseCounts counts;
    int threads;
    ~CountedUses() { counts.AddTo(tables, threads); }
  } counted{session.tables, UseCounts(session.tables), ThreadCount(session.threads)};
  auto taken_whole = [&](int32_t i) {
    const FileRecord& f = session.files[i];
    return (f.Unchanged && references_saved) || (f.IsBasic && f.IsBinary);
  };
  auto read = [&](int32_t i) {
    auto r = std::make_unique<SecondPassRecords>();
    ReadReferences(session, i, *r, std::this_thread::get_id() == interface_thread);
    records[static_cast<size_t>(i)] = std::move(r);
  };

  PipelineHooks hooks;
  hooks.work = [&](int32_t i) {
    if (!taken_whole(i)) read(i);
  };
  hooks.bytes = [&](int32_t i) { return SourceBytes(session, i); };
  hooks.stop = [&] { return static_cast<bool>(session.run.UserBreak); };
  hooks.idle = [&] { session.Yield(); };
  // held: file i's records as its worker left them, or empty (none, or
  // left to a late worker: the file is read here).
  auto commit = [&](int32_t i, std::exception_ptr error, std::unique_ptr<SecondPassRecords>& held) {
    bool read_here = false;
    StepOutcome outcome = RunStep(session, ErrorRoad::kLaterSteps, [&] {
      if (error) {
        // A retry reads the file again, here.
        held.reset();
        std::rethrow_exception(std::exchange(error, nullptr));
      }
      // So does a retry after a read here that failed part-way: what it
      // had made is not the file's.
      if (read_here) held.reset();
      const FileRecord& f = session.files[i];
      if (!held) {
        if (f.Unchanged && references_saved && saved->RestoreSecondPass(session, i)) return;
        if (f.IsBasic && f.IsBinary) {
          if (!binary_names) binary_names = std::make_unique<BinaryUseNames>(session);
          binary_names->RecordUses(session, i);
          return;
        }
      }
      if (!held) {
        held = std::make_unique<SecondPassRecords>();
        read_here = true;
        ReadReferences(session, i, *held, true);
      }
      if (held->gauge_bytes > 0) Gauge_ADD(session, held->gauge_bytes);
      MergeSecondPassRecords(session, *held, &counted.counts);
    });
    if (outcome == StepOutcome::kAborted) return false;
    o.Counter(CounterId::kIRefs, session.tables.RefCount);
    return !session.run.UserBreak;
  };
  hooks.commit = [&](int32_t i, std::exception_ptr error) {
    return commit(i, std::move(error), records[static_cast<size_t>(i)]);
  };
  hooks.commit_alone = [&](int32_t i) {
    std::unique_ptr<SecondPassRecords> own;
    return commit(i, nullptr, own);
  };
  hooks.release = [&](int32_t i) { records[static_cast<size_t>(i)].reset(); };
  return RunFilePipeline(1, session.files.FileCount, threads, kWindowBytes, hooks);
}

}  // namespace

void ResetAnalysis(Session& session) {
  AnalysisObserver& o = session.Observer();
  o.UnloadOtherWindows();
  o.SetEnabled(ControlId::kShowFileDet, true);
  for (int c = 0; c < kCounterCount; ++c) o.Counter(static_cast<CounterId>(c), 0);
  o.ProjectIcon(0);
  o.BinaryFilesRed(false);
  o.Caption(ControlId::kProjectTitle, "");

  session.project.BasicFileCount = 0;
  session.project.Version.clear();
  session.project.ProductName.clear();

  session.files.Reset();
  session.controls.Reset();
  session.tables.Reset();
  session.total_source_bytes = 0;
  session.total_source_lines = 0;
}

void BeginAnalysisState(Session& session) {
  AnalysisObserver& o = session.Observer();
  RunState& run = session.run;
  run.AnalysisPhase = 0;
  o.PhaseText("0/2");
  run.StartTime = std::chrono::steady_clock::now();
  run.Processed_OK = false;
  run.AnalysisRunning = true;
  o.AnalysisStarted();

  o.SetMenuEnabled(CommandId::kFileOpen, false);
  ListDialogOptions& lo = session.list_options;
  // After a stopped run the options are still forced; remembering them again
  // would lose the user's own choices for good.
  if (lo.DetailsEnabled) lo.DetailsRemembered = lo.Details;
  lo.Details = false;
  lo.DetailsEnabled = false;
  if (lo.ProcOptionsEnabled) {
    lo.AliveRemembered = lo.Alive;
    lo.DeadRemembered = lo.Dead;
    lo.CalledRemembered = lo.CalledProcs;
    lo.CallingRemembered = lo.CallingProcs;
  }
  lo.Alive = lo.Dead = true;
  lo.CalledProcs = lo.CallingProcs = false;
  lo.ProcOptionsEnabled = false;

  for (ControlId button : {ControlId::kShowHypertext, ControlId::kShowIdentDet,
                           ControlId::kShowProcDet, ControlId::kShowFileDet}) {
    o.SetEnabled(button, false);
  }
  o.SetMenuEnabled(CommandId::kProjectListProcedures, false);
  o.SetVisible(ControlId::kStopButton, true);
  o.SetEnabled(ControlId::kStopButton, true);
  run.ClearStop();
}

void Analyze(Session& session, SavedAnalysis* saved) {
  AnalysisObserver& o = session.Observer();
  RunState& run = session.run;
  o.ShowHourglass(*session.platform.ui, false);
  o.PhaseText("1/2");
  // The bound is taken once: files appended during the pass are not walked.
  const int32_t last_file = session.files.FileCount;
  run.Gauge_MAX = std::max<int64_t>(last_file, 1);
  run.GAUGE_VALUE = 0;

  // Files are read on several threads while the passes run.
  std::optional<SharingFileSystem> sharing;
  if (ThreadCount(session.threads) > 1) sharing.emplace(session.platform.fs);
  if (!FirstPass(session, saved, last_file)) return;
  ShowProjectIcon(session, last_file);
  CountBasicFiles(session, last_file);

  if (!FollowUpStep(session, "ProcessDLLProcs", [&] { ProcessDLLProcs(session); })) return;
  if (!FollowUpStep(session, "SetIdentTypes", [&] { SetIdentTypes(session); })) return;
  if (!FollowUpStep(session, "SortGlobalIdents", [&] {
        SortGlobalIdents(session.tables, ThreadCount(session.threads));
      })) {
    return;
  }
  if (!FollowUpStep(session, "showing procedures", [&] { ShowProcedureList(session); })) return;
  if (!FollowUpStep(session, "SortGlobalProcs", [&] {
        SortGlobalProcs(session.tables, ThreadCount(session.threads));
      })) {
    return;
  }
  const char* kRest = "unknown procedure";

  if (!FollowUpStep(session, kRest, [&] {
        o.SetEnabled(ControlId::kShowIdentDet, true);
        o.SetEnabled(ControlId::kShowProcDet, true);
        run.AnalysisPhase = 1;
        o.PhaseReached(1);
        o.PhaseText("2/2");
        run.GAUGE_VALUE = 0;
        // An empty project still needs a gauge that can be drawn.
        run.Gauge_MAX = std::max<int64_t>(session.total_source_bytes, 1);
        o.GaugeChanged(0, run.Gauge_MAX);
        o.SetMenuEnabled(CommandId::kProjectListProcedures, true);
        o.SetEnabled(ControlId::kShowHypertext, true);
      })) {
    return;
  }

  if (!FollowUpStep(session, kRest, [&] { LoadKeywordTable(session); })) return;
  // Asked once everything the second pass reads of other files is in place.
  bool references_saved = false;
  if (saved != nullptr &&
      !FollowUpStep(session, kRest, [&] { references_saved = saved->ReferencesSaved(session); })) {
    return;
  }
  if (!SecondPass(session, saved, references_saved)) return;
  if (!FollowUpStep(session, kRest, [&] { MarkLiveProcedures(session); })) return;
  if (!FollowUpStep(session, kRest, [&] { FinishComplexity(session); })) return;
  run.AnalysisPhase = 2;
  run.Processed_OK = true;
  o.PhaseReached(2);
}

void EndAnalysisState(Session& session) {
  AnalysisObserver& o = session.Observer();
  RunState& run = session.run;
  run.AnalysisRunning = false;
  o.SetMenuEnabled(CommandId::kFileOpen, true);
  o.SetVisible(ControlId::kStopButton, false);

  ListDialogOptions& lo = session.list_options;
  if (run.Processed_OK) {
    lo.DetailsEnabled = true;
    lo.Details = lo.DetailsRemembered;
    lo.Alive = lo.AliveRemembered;
    lo.Dead = lo.DeadRemembered;
    lo.CalledProcs = lo.CalledRemembered;
    lo.CallingProcs = lo.CallingRemembered;
    lo.ProcOptionsEnabled = true;
  }
  o.SetMenuEnabled(CommandId::kProjectListProcedures, true);
  o.GaugeChanged(0, run.Gauge_MAX);
  o.GaugeText(run.Processed_OK ? "Ready!" : "User Break");
  o.AnalysisEnded(run.Processed_OK);
}

int32_t FindStartProcedure(const Session& session) {
  if (session.files.FileCount < 1) return 0;
  const AnalysisTables& t = session.tables;
  const FileRecord& first = session.files[1];
  auto named = [&](int32_t p, bool form) {
    std::string name = ToLower1252(TrimRight(t.Procs[p].Name));
    return form ? (name == "mdiform_load" || name == "form_load") : name == "main";
  };
  // Sub Main may stand in any code module: when file 1 is a module without
  // it, or the .VBP's Startup names it, the first Main of a code module is
  // where the program starts.
  const bool sub_main = EqualsNoCase(Trim(session.project.Startup), "Sub Main");
  if (first.IsBasic && !(first.IsForm && sub_main)) {
    for (int32_t p = 1; p <= t.ProcCount; ++p) {
      if (t.Procs[p].FileIndex == 1 && named(p, first.IsForm)) return p;
    }
    if (first.IsForm) return 0;
  } else if (!sub_main) {
    return 0;
  }
  for (int32_t p = 1; p <= t.ProcCount; ++p) {
    const ProcedureRecord& r = t.Procs[p];
    if (r.IsDeclarations || r.IsDll || r.FileIndex < 1 || r.FileIndex > session.files.FileCount) {
      continue;
    }
    const FileRecord& f = session.files[r.FileIndex];
    if (f.IsBasic && !IsObjectModule(f) && named(p, false)) return p;
  }
  return 0;
}

std::vector<ProcedureListLine> ProcedureListLines(const Session& session) {
  std::vector<ProcedureListLine> lines;
  std::vector<std::vector<int32_t>> by_file = ProceduresByFile(session);
  for (int32_t file = 1; file < static_cast<int32_t>(by_file.size()); ++file) {
    AppendFileLines(session, file, std::move(by_file[file]), lines);
  }
  return lines;
}

}  // namespace quillon
