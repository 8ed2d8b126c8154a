// Queueing of observer calls: see queued_observer.h.
#include "analysis/queued_observer.h"

#include <future>
#include <memory>
#include <utility>

namespace quillon {

// Keeps owner by reference and calls it only from Drain, so owner must outlive the last Drain.
// wake may be an empty function; Post tests it before the call.
QueuedObserver::QueuedObserver(AnalysisObserver& owner, std::function<void()> wake)
    : owner_(owner), wake_(std::move(wake)) {}

// Every override goes through here, so the order of push_back under the lock is the order Drain
// replays.
void QueuedObserver::Post(Call call) {
  // Emptiness is read under the same lock as the push, so of the calls made between two drains
  // exactly one sees an empty queue: three posts in a row wake the owner once, at the first.
  bool was_empty = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    was_empty = queue_.empty();
    queue_.push_back(std::move(call));
  }
  // Outside the lock: the owner's wake-up may take locks of its own.
  if (was_empty && wake_) wake_();
}

size_t QueuedObserver::Drain() {
  std::vector<Call> calls;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Swapping takes the whole batch and leaves the queue empty in one step, so the next Post
    // wakes the owner again and no call is run twice.
    calls.swap(queue_);
  }
  // Runs with the mutex released: the passes can go on posting during a slow repaint, and an owner
  // call that itself posts does not deadlock.
  for (Call& call : calls) call(owner_);
  return calls.size();
}

void QueuedObserver::PhaseText(const std::string& text) {
  Post([text](AnalysisObserver& o) { o.PhaseText(text); });
}
void QueuedObserver::GaugeChanged(int64_t value, int64_t maximum) {
  Post([value, maximum](AnalysisObserver& o) { o.GaugeChanged(value, maximum); });
}
void QueuedObserver::GaugeText(const std::string& text) {
  Post([text](AnalysisObserver& o) { o.GaugeText(text); });
}
void QueuedObserver::Counter(CounterId counter, int64_t value) {
  Post([counter, value](AnalysisObserver& o) { o.Counter(counter, value); });
}
void QueuedObserver::BinaryFilesRed(bool red) {
  Post([red](AnalysisObserver& o) { o.BinaryFilesRed(red); });
}
void QueuedObserver::FileListLine(int32_t file_index, const std::string& line) {
  Post([file_index, line](AnalysisObserver& o) { o.FileListLine(file_index, line); });
}
void QueuedObserver::FileListLineChanged(int32_t file_index, const std::string& line) {
  Post([file_index, line](AnalysisObserver& o) { o.FileListLineChanged(file_index, line); });
}
void QueuedObserver::ProcedureListLine(int32_t proc_index, const std::string& line) {
  Post([proc_index, line](AnalysisObserver& o) { o.ProcedureListLine(proc_index, line); });
}
void QueuedObserver::ProcedureListCleared() {
  Post([](AnalysisObserver& o) { o.ProcedureListCleared(); });
}
void QueuedObserver::FileListCleared() {
  Post([](AnalysisObserver& o) { o.FileListCleared(); });
}
void QueuedObserver::ProjectIcon(int32_t file_index) {
  Post([file_index](AnalysisObserver& o) { o.ProjectIcon(file_index); });
}
void QueuedObserver::AnalysisStarted() {
  Post([](AnalysisObserver& o) { o.AnalysisStarted(); });
}
void QueuedObserver::UnloadOtherWindows() {
  Post([](AnalysisObserver& o) { o.UnloadOtherWindows(); });
}
void QueuedObserver::PhaseReached(int phase) {
  Post([phase](AnalysisObserver& o) { o.PhaseReached(phase); });
}
void QueuedObserver::AnalysisEnded(bool processed_ok) {
  Post([processed_ok](AnalysisObserver& o) { o.AnalysisEnded(processed_ok); });
}
void QueuedObserver::SetEnabled(ControlId control, bool enabled) {
  Post([control, enabled](AnalysisObserver& o) { o.SetEnabled(control, enabled); });
}
void QueuedObserver::SetVisible(ControlId control, bool visible) {
  Post([control, visible](AnalysisObserver& o) { o.SetVisible(control, visible); });
}
void QueuedObserver::SetMenuEnabled(CommandId item, bool enabled) {
  Post([item, enabled](AnalysisObserver& o) { o.SetMenuEnabled(item, enabled); });
}
void QueuedObserver::SetMenuVisible(CommandId item, bool visible) {
  Post([item, visible](AnalysisObserver& o) { o.SetMenuVisible(item, visible); });
}
void QueuedObserver::Caption(ControlId control, const std::string& text) {
  Post([control, text](AnalysisObserver& o) { o.Caption(control, text); });
}

Answer QueuedObserver::ShowMessage(Ui& ui, const std::string& text, const std::string& title,
                               Icon icon, Buttons buttons) {
  if (buttons == Buttons::kOk) {
    // The strings are copied but ui is held by reference, so it must still exist when the box is
    // drained, which may be well after this method has returned.
    Post([&ui, text, title, icon](AnalysisObserver& o) {
      o.ShowMessage(ui, text, title, icon, Buttons::kOk);
    });
    return Answer::kOk;
  }
  // Shared because a std::function must be copyable and a std::promise can only be moved.
  auto answer = std::make_shared<std::promise<Answer>>();
  std::future<Answer> chosen = answer->get_future();
  Post([&ui, text, title, icon, buttons, answer](AnalysisObserver& o) {
    answer->set_value(o.ShowMessage(ui, text, title, icon, buttons));
  });
  // Blocks until a Drain on another thread has run everything queued earlier and then the question
  // itself. Called on the draining thread, it would wait for ever.
  return chosen.get();
}
void QueuedObserver::ShowHourglass(Ui& ui, bool on) {
  // As with messages, ui is captured by reference and has to outlive the drain.
  Post([&ui, on](AnalysisObserver& o) { o.ShowHourglass(ui, on); });
}

}  // namespace quillon
