// The statistics panel of the main window: the explanation a click on one of
// its labels shows.
#pragma once

#include <string>

#include "platform/ui.h"
#include "shell/main_window_ids.h"

namespace quillon {

struct StatisticHelp {
  std::string text;
  Icon icon = Icon::kInformation;
};

// The explanation for a clicked label; empty text for a label outside the
// panel. The procedures row reads differently for Visual Basic 4 projects.
StatisticHelp StatisticHelpFor(ControlId label, int vb_version);

}  // namespace quillon
