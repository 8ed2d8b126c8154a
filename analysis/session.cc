#include "analysis/session.h"

namespace quillon {

AnalysisObserver& SilentObserver() {
  static AnalysisObserver silent;
  return silent;
}

Session::Session(Platform& p) : platform(p), observer(&SilentObserver()) {}

}  // namespace quillon
