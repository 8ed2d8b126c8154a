// Progress bar drawing; redrawn only when the whole percent changes, so a
// long analysis does not flood the terminal.
#include "cli/progress_bar.h"

namespace quillon {

namespace {
constexpr int kWidth = 40;
}

void ProgressBar::PhaseText(const std::string& text) {
  phase_ = text;
  Draw();
}

void ProgressBar::GaugeChanged(int64_t value, int64_t maximum) {
  int percent = maximum > 0 ? static_cast<int>(value * 100 / maximum) : 0;
  percent = percent < 0 ? 0 : percent > 100 ? 100 : percent;
  if (percent == percent_ && drawn_) return;
  percent_ = percent;
  Draw();
}

void ProgressBar::AnalysisEnded(bool) { Clear(); }

void ProgressBar::Draw() {
  int filled = (percent_ < 0 ? 0 : percent_) * kWidth / 100;
  err_ << "\r" << phase_ << " [" << std::string(static_cast<size_t>(filled), '#')
       << std::string(static_cast<size_t>(kWidth - filled), ' ') << "] "
       << (percent_ < 0 ? 0 : percent_) << "%";
  err_.flush();
  drawn_ = true;
}

void ProgressBar::Clear() {
  if (!drawn_) return;
  err_ << "\r" << std::string(phase_.size() + kWidth + 10, ' ') << "\r";
  err_.flush();
  drawn_ = false;
}

}  // namespace quillon
