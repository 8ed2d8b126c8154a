// Lets the window breathe while the analysis runs on the GUI thread: the
// engine calls Yield after every line, the pump runs pending events at most
// every few milliseconds so the run itself is not slowed.
#pragma once

#include <chrono>
#include <cstdint>

namespace quillon::gui {

class EventPump {
 public:
  explicit EventPump(std::chrono::milliseconds interval = std::chrono::milliseconds(8))
      : interval_(interval) {}

  void Yield() {
    // Reading the clock on every line would cost more than the line itself.
    if ((++calls_ & 63) != 0) return;
    auto now = std::chrono::steady_clock::now();
    if (now - last_ < interval_) return;
    Run();
    last_ = std::chrono::steady_clock::now();
  }
  // Runs pending events now.
  void Run();
  uint64_t runs() const { return runs_; }

 private:
  std::chrono::steady_clock::duration interval_;
  std::chrono::steady_clock::time_point last_{};
  uint64_t calls_ = 0;
  uint64_t runs_ = 0;
};

}  // namespace quillon::gui
