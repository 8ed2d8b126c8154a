// The statistics panel of the main window: which labels make up each row and
// the explanation a click on one of them shows.
#pragma once

#include <string>
#include <vector>

#include "platform/ui.h"

namespace quillon {

struct StatisticRow {
  std::string counter;              // the value label, as the analysis names it
  std::vector<std::string> labels;  // every label of the row that answers a click
  std::string caption;              // text of the caption label
};

// The rows in display order.
const std::vector<StatisticRow>& StatisticRows();

struct StatisticHelp {
  std::string text;
  Icon icon = Icon::kInformation;
};

// The explanation for a clicked label; empty text for a label outside the
// panel. The procedures row reads differently for Visual Basic 4 projects.
StatisticHelp StatisticHelpFor(const std::string& label, int vb_version);

}  // namespace quillon
