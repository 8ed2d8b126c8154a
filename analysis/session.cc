#include "analysis/session.h"

namespace quillon {

namespace {
AnalysisObserver& SilentObserver() {
  static AnalysisObserver silent;
  return silent;
}
}  // namespace

Session::Session(Platform& p) : platform(p), observer(&SilentObserver()) {}

}  // namespace quillon
