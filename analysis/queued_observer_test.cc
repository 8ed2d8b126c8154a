/*
 * Checks that calls made on one thread are replayed on another, complete, in order and on the
 * draining thread. A recording observer serves both as the direct target, which gives the expected
 * list, and as the owner behind the queue. The first test drains after the producer has finished,
 * the second while it runs, and the third adds message boxes, where the producer has to wait for
 * an answer. In each, the producer thread is joined before the results are compared, so the plain
 * vectors need no lock.
 */
#include "analysis/queued_observer.h"

#include <gtest/gtest.h>

#include "platform/scripted_ui.h"

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace quillon {
namespace {

// Writes down every call and the thread it came on.
class Recorder : public AnalysisObserver {
 public:
  // Add fills calls and threads together, so threads[i] is the thread on which calls[i] arrived.
  std::vector<std::string> calls;
  std::vector<std::thread::id> threads;

  void PhaseText(const std::string& t) override { Add("PhaseText " + t); }
  void GaugeChanged(int64_t v, int64_t m) override {
    Add("GaugeChanged " + std::to_string(v) + "/" + std::to_string(m));
  }
  void GaugeText(const std::string& t) override { Add("GaugeText " + t); }
  void Counter(CounterId c, int64_t v) override {
    // A counter has no name of its own here: its Info gives a value whose own Info holds the name
    // written down.
    Add("Counter " + std::string(Info(Info(c).value).name) + " " + std::to_string(v));
  }
  void BinaryFilesRed(bool r) override { Add("BinaryFilesRed " + std::to_string(r)); }
  void FileListLine(int32_t f, const std::string& l) override {
    Add("FileListLine " + std::to_string(f) + " " + l);
  }
  void FileListLineChanged(int32_t f, const std::string& l) override {
    Add("FileListLineChanged " + std::to_string(f) + " " + l);
  }
  void ProcedureListLine(int32_t p, const std::string& l) override {
    Add("ProcedureListLine " + std::to_string(p) + " " + l);
  }
  void ProcedureListCleared() override { Add("ProcedureListCleared"); }
  void FileListCleared() override { Add("FileListCleared"); }
  void ProjectIcon(int32_t f) override { Add("ProjectIcon " + std::to_string(f)); }
  void AnalysisStarted() override { Add("AnalysisStarted"); }
  void UnloadOtherWindows() override { Add("UnloadOtherWindows"); }
  void PhaseReached(int p) override { Add("PhaseReached " + std::to_string(p)); }
  void AnalysisEnded(bool ok) override { Add("AnalysisEnded " + std::to_string(ok)); }
  void SetEnabled(ControlId c, bool e) override {
    Add("SetEnabled " + std::string(Info(c).name) + " " + std::to_string(e));
  }
  void SetVisible(ControlId c, bool v) override {
    Add("SetVisible " + std::string(Info(c).name) + " " + std::to_string(v));
  }
  void SetMenuEnabled(CommandId m, bool e) override {
    Add("SetMenuEnabled " + std::string(Info(m).name) + " " + std::to_string(e));
  }
  void SetMenuVisible(CommandId m, bool v) override {
    Add("SetMenuVisible " + std::string(Info(m).name) + " " + std::to_string(v));
  }
  void Caption(ControlId c, const std::string& t) override {
    Add("Caption " + std::string(Info(c).name) + " " + t);
  }

 private:
  void Add(std::string call) {
    calls.push_back(std::move(call));
    // The thread that runs the call, not the one that posted it; behind a queue the two differ.
    threads.push_back(std::this_thread::get_id());
  }
};

// What a run says, as the passes say it.
void Analyse(AnalysisObserver& o) {
  // The same script is run against a plain Recorder and against the queue, so a call added here is
  // checked on both paths with no expected list to update.
  o.AnalysisStarted();
  o.UnloadOtherWindows();
  o.FileListCleared();
  o.ProcedureListCleared();
  o.PhaseText("1/2");
  std::string line = "MAIN.BAS";
  o.FileListLine(1, line);
  line = "changed after the call";  // the queue holds its own copy
  o.FileListLineChanged(1, "MAIN.BAS\tText");
  o.BinaryFilesRed(true);
  o.ProcedureListLine(2, "Main");
  o.ProjectIcon(1);
  o.Counter(CounterId::kProcedures, 2);
  o.GaugeChanged(5, 10);
  o.SetEnabled(ControlId::kShowProcDet, true);
  o.SetVisible(ControlId::kStopButton, false);
  o.SetMenuEnabled(CommandId::kProjectListProcedures, false);
  o.SetMenuVisible(CommandId::kProjectListProcedures, true);
  o.Caption(ControlId::kTimeLabel, "00:01");
  o.PhaseReached(2);
  o.GaugeText("Ready!");
  o.AnalysisEnded(true);
}

TEST(QueuedObserverTest, CallsFromTheAnalysisThreadReachTheOwnerOnlyWhenItDrains) {
  Recorder direct;
  Analyse(direct);

  Recorder owner;
  // Atomic because the wake-up runs on the posting thread while the counter belongs to the test's
  // thread.
  std::atomic<int> wakes{0};
  QueuedObserver queued(owner, [&] { ++wakes; });
  std::thread analysis([&] { Analyse(queued); });
  analysis.join();
  // The producer has ended and nothing has arrived: posting alone never touches the owner.
  EXPECT_TRUE(owner.calls.empty());
  EXPECT_EQ(wakes, 1);  // one wake-up for the whole batch

  EXPECT_EQ(queued.Drain(), direct.calls.size());
  EXPECT_EQ(owner.calls, direct.calls);
  for (std::thread::id id : owner.threads) EXPECT_EQ(id, std::this_thread::get_id());

  // Draining an empty queue is allowed and returns zero.
  EXPECT_EQ(queued.Drain(), 0u);
  queued.PhaseText("2/2");
  EXPECT_EQ(wakes, 2);  // an empty queue wakes the owner again
  EXPECT_EQ(queued.Drain(), 1u);
}

TEST(QueuedObserverTest, DrainingWhileTheAnalysisRunsKeepsEveryCallInOrder) {
  Recorder owner;
  // With no wake-up function the test has to poll, which the loop below does.
  QueuedObserver queued(owner, nullptr);
  constexpr int kCalls = 20000;
  std::atomic<bool> done{false};
  std::thread analysis([&] {
    for (int i = 0; i < kCalls; ++i) queued.GaugeChanged(i, kCalls);
    // Set only after the last post, so once the loop sees it, everything is either delivered or
    // already in the queue.
    done = true;
  });
  while (!done) queued.Drain();
  analysis.join();
  // Picks up calls posted after the loop's last Drain had swapped the queue but before done was
  // seen.
  queued.Drain();
  ASSERT_EQ(owner.calls.size(), static_cast<size_t>(kCalls));
  // The size check finds lost or doubled calls; sampling every 997th entry finds misplaced ones.
  // Entry 997, for example, must read "GaugeChanged 997/20000".
  for (int i = 0; i < kCalls; i += 997) {
    EXPECT_EQ(owner.calls[i], "GaugeChanged " + std::to_string(i) + "/" + std::to_string(kCalls));
  }
}

// Messages and the hourglass reach the interface on the owner's thread: an
// OK box without holding the analysis up, a question by holding it until
// the owner has answered.
TEST(QueuedObserverTest, MessagesAreShownOnTheOwnersThreadAndQuestionsWaitForTheAnswer) {
  // Notes the thread, then lets the base class carry the call on to ui, so both the thread and
  // what was shown can be checked.
  struct Shower : AnalysisObserver {
    std::vector<std::thread::id> threads;
    Answer ShowMessage(Ui& ui, const std::string& text, const std::string& title, Icon icon,
                       Buttons buttons) override {
      threads.push_back(std::this_thread::get_id());
      return AnalysisObserver::ShowMessage(ui, text, title, icon, buttons);
    }
    void ShowHourglass(Ui& ui, bool on) override {
      threads.push_back(std::this_thread::get_id());
      AnalysisObserver::ShowHourglass(ui, on);
    }
  } owner;
  ScriptedUi ui;
  // One answer for each box in the order shown: kOk for the plain message, kRetry for the
  // question.
  ui.answers = {Answer::kOk, Answer::kRetry};
  std::atomic<int> wakes{0};
  QueuedObserver queued(owner, [&] { ++wakes; });
  std::atomic<bool> answered{false};
  // Starts as something other than kRetry, so the check at the end passes only if the owner's
  // answer came back.
  Answer answer = Answer::kOk;
  std::thread analysis([&] {
    queued.ShowHourglass(ui, true);
    // Returns kOk at once, whether or not the box has been drained yet.
    EXPECT_EQ(queued.ShowMessage(ui, "Table exhausted", "Out of memory", Icon::kExclamation,
                                 Buttons::kOk),
              Answer::kOk);
    answer = queued.ShowMessage(ui, "An error occurred", "Internal error", Icon::kExclamation,
                                Buttons::kAbortRetryIgnore);
    answered = true;
  });
  // The analysis thread waits on its question until a drain answers it.
  while (!answered) {
    // Draining has to come before the join: the producer cannot end until its question has been
    // answered here.
    queued.Drain();
    std::this_thread::yield();
  }
  analysis.join();
  EXPECT_EQ(answer, Answer::kRetry);
  EXPECT_EQ(ui.Texts(), (std::vector<std::string>{"Table exhausted", "An error occurred"}));
  EXPECT_EQ(ui.hourglass_on, 1);
  // One entry each for the hourglass, the OK box and the question.
  ASSERT_EQ(owner.threads.size(), 3u);
  for (std::thread::id id : owner.threads) EXPECT_EQ(id, std::this_thread::get_id());
}

}  // namespace
}  // namespace quillon
