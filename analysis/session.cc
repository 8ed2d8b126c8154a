/*
 * Starts each session on one shared observer, a function-local static built once on first use.
 */
#include "analysis/session.h"

namespace quillon {

AnalysisObserver& SilentObserver() {
  struct Silent : AnalysisObserver {
    bool ShowsProcedureList() const override { return false; }
  };
  static Silent silent;
  return silent;
}

Session::Session(Platform& p) : platform(p), observer(&SilentObserver()) {}

}  // namespace quillon
