// The whole state of one opened project and its analysis. Everything the
// engine reads or writes about a project goes through one Session, so two
// sessions in one process never see each other.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "analysis/tables.h"
#include "project/analysis_observer.h"
#include "project/project_context.h"
#include "project/project_data.h"
#include "shell/main_window_ids.h"

namespace quillon {

class FileSystem;
class Ui;
struct Platform;

// Options of the list-report dialogs that the analysis forces while it runs
// and gives back afterwards.
struct ListDialogOptions {
  // AskListFiles
  bool Details = false;
  bool DetailsEnabled = true;
  bool DetailsRemembered = false;
  // ListPrcs
  bool Alive = true, Dead = true, CalledProcs = true, CallingProcs = true;
  bool ProcOptionsEnabled = true;
  bool AliveRemembered = true, DeadRemembered = true;
  bool CalledRemembered = true, CallingRemembered = true;
};

// The user's request to stop the running analysis, read by the passes at
// their next step as `if (run.UserBreak)`. Only RunState sets it; it is
// atomic so that the request may come from another thread than the one the
// passes run on.
class StopFlag {
 public:
  explicit operator bool() const { return requested_.load(std::memory_order_acquire); }

 private:
  friend struct RunState;
  std::atomic<bool> requested_{false};
};

struct RunState {
  // Written by the driver when an analysis starts and ends; readable from
  // any thread.
  std::atomic<bool> AnalysisRunning{false};
  StopFlag UserBreak;
  // Stop, closing the main window: the passes end after their current step.
  // Safe from any thread.
  void RequestStop() { UserBreak.requested_.store(true, std::memory_order_release); }
  // A new analysis starts unasked.
  void ClearStop() { UserBreak.requested_.store(false, std::memory_order_release); }
  int AnalysisPhase = 0;
  bool Processed_OK = false;
  int64_t Gauge_MAX = 1;
  int64_t GAUGE_VALUE = 0;
  std::chrono::steady_clock::time_point StartTime{};
  std::string StepName;
};

// Threads. The passes run on the interface's thread today and let it handle
// its events through `yield` between two steps, so every reader sees the
// tables between steps. For passes on a thread of their own the rule is:
// - run.UserBreak is set only through RequestStop, from any thread, and
//   run.AnalysisRunning may be read from any thread;
// - the passes speak to a window only through `observer`; a window on
//   another thread listens through a QueuedObserver drained on its own thread;
// - while run.AnalysisRunning, everything else here (project, files,
//   controls, tables, list_options, the counters, the rest of run) belongs
//   to the passes: they write it and grow its vectors, so no other thread
//   reads it until the observer's AnalysisEnded has arrived. run.StartTime is
//   set before AnalysisRunning turns true and stays put until the next run.
// The observer every session starts with: it shows nothing.
AnalysisObserver& SilentObserver();

struct Session {
  explicit Session(Platform& platform);

  Platform& platform;
  ProjectInfo project;
  FileTable files;
  ControlTable controls;
  AnalysisTables tables;
  RunState run;
  ListDialogOptions list_options;

  // Threads the passes read files on: 1 reads them in turn on the calling
  // thread, 0 on as many threads as the machine has cores. The results are
  // the same whatever the count.
  int threads = 0;

  // Project-wide counters of the first pass.
  int64_t total_source_bytes = 0;
  int64_t total_source_lines = 0;

  // Never null: a window that goes away hands back SilentObserver().
  AnalysisObserver* observer = nullptr;
  // Lets the user interface process pending events; must be cheap to call.
  std::function<void()> yield;

  void Yield() {
    if (yield) yield();
  }
  AnalysisObserver& Observer() { return *observer; }
  // What the project readers may see of this session.
  ProjectContext Context() { return {platform, project, files, controls, Observer()}; }
};

}  // namespace quillon
