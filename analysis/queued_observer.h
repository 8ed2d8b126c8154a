// The analysis observer for a window on another thread than the passes: each
// call is queued with copies of its arguments, and the window's thread
// drains the queue into its own observer, in the order the calls were made.
// The window's models are then touched only by their own thread.
#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "analysis/session.h"

namespace quillon {

class QueuedObserver : public AnalysisObserver {
 public:
  // `wake` runs on the analysis thread whenever a call lands in an empty
  // queue, so the owner can schedule one Drain on its own thread (a queued
  // call into its event loop). It must not call Drain itself.
  QueuedObserver(AnalysisObserver& owner, std::function<void()> wake);

  // Passes every queued call to the owner's observer, on the calling thread;
  // how many there were. Calls queued meanwhile wait for the next Drain.
  size_t Drain();

  void PhaseText(const std::string& text) override;
  void GaugeChanged(int64_t value, int64_t maximum) override;
  void GaugeText(const std::string& text) override;
  void Counter(CounterId counter, int64_t value) override;
  void BinaryFilesRed(bool red) override;
  void FileListLine(int32_t file_index, const std::string& line) override;
  void FileListLineChanged(int32_t file_index, const std::string& line) override;
  void ProcedureListLine(int32_t proc_index, const std::string& line) override;
  void ProcedureListCleared() override;
  void FileListCleared() override;
  void ProjectIcon(int32_t file_index) override;
  void AnalysisStarted() override;
  void UnloadOtherWindows() override;
  void PhaseReached(int phase) override;
  void AnalysisEnded(bool processed_ok) override;
  void SetEnabled(ControlId control, bool enabled) override;
  void SetVisible(ControlId control, bool visible) override;
  void SetMenuEnabled(CommandId item, bool enabled) override;
  void SetMenuVisible(CommandId item, bool visible) override;
  void Caption(ControlId control, const std::string& text) override;
  // A message with an OK button alone is queued like any call (its answer
  // is OK); one that asks waits for the owner's Drain to answer it.
  Answer ShowMessage(Ui& ui, const std::string& text, const std::string& title, Icon icon,
                 Buttons buttons) override;
  void ShowHourglass(Ui& ui, bool on) override;

 private:
  using Call = std::function<void(AnalysisObserver&)>;
  void Post(Call call);

  AnalysisObserver& owner_;
  std::function<void()> wake_;
  std::mutex mutex_;
  std::vector<Call> queue_;  // guarded by mutex_
};

}  // namespace quillon
