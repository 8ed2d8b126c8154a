// A progress bar on standard error while the analysis runs: the phase
// ("1/2", "2/2") and a gauge, redrawn in place on one line.
#pragma once

#include <ostream>
#include <string>

#include "analysis/session.h"

namespace quillon {

class ProgressBar : public AnalysisObserver {
 public:
  explicit ProgressBar(std::ostream& err) : err_(err) {}
  ~ProgressBar() override { Clear(); }

  void PhaseText(const std::string& text) override;
  void GaugeChanged(int64_t value, int64_t maximum) override;
  void AnalysisEnded(bool processed_ok) override;
  bool ShowsProcedureList() const override { return false; }
  // Blanks the bar's line so that other text can follow.
  void Clear();

 private:
  void Draw();

  std::ostream& err_;
  std::string phase_;
  int percent_ = -1;
  bool drawn_ = false;
};

}  // namespace quillon
