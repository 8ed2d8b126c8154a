#include "analysis/tables.h"

namespace quillon {

void AnalysisTables::Reset() {
  TableLimits kept = limits;
  *this = AnalysisTables{};
  limits = kept;
}

}  // namespace quillon
